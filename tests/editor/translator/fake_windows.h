// In-memory windows and components for the translator tests.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/translator/component.h"

// Keeps each value the translator reads or writes in a plain field. The has* flags decide which of
// caption, hint, geometry and font the translator sees, and the two *Writes vectors let tests
// check what was written and in what order.
struct TFakeComponent final : TTranslatableComponent {
  std::string name;
  int32_t tag = 0;
  bool hasGeometry = false;
  TGeometry geometry;
  bool hasFont = false;
  TFontInfo font;
  bool hasCaption = false;
  std::string caption;
  bool hasHint = false;
  std::string hint;
  TEntryKind listKind = TEntryKind::Caption;
  std::vector<std::string> lines;
  int32_t selected = -1;
  std::vector<std::string> captionWrites;  // every caption written, in order
  std::vector<char> geometryWrites;        // 'T', 'L', 'W', 'H' in write order

  std::string Name() const override { return name; }
  int32_t Tag() const override { return tag; }
  bool HasGeometry() const override { return hasGeometry; }
  TGeometry Geometry() const override { return geometry; }
  // Each setter appends its letter, so a test can require the order T, L, W, H.
  void SetTop(int32_t v) override { geometry.Top = v; geometryWrites.push_back('T'); }
  void SetLeft(int32_t v) override { geometry.Left = v; geometryWrites.push_back('L'); }
  void SetWidth(int32_t v) override { geometry.Width = v; geometryWrites.push_back('W'); }
  void SetHeight(int32_t v) override { geometry.Height = v; geometryWrites.push_back('H'); }
  bool HasFont() const override { return hasFont; }
  TFontInfo Font() const override { return font; }
  void SetFont(const TFontInfo& f) override { font = f; }
  bool HasCaption() const override { return hasCaption; }
  std::string Caption() const override { return caption; }
  void SetCaption(const std::string& t) override {
    caption = t;
    captionWrites.push_back(t);
  }
  bool HasHint() const override { return hasHint; }
  std::string Hint() const override { return hint; }
  void SetHint(const std::string& t) override { hint = t; }
  TEntryKind ListKind() const override { return listKind; }
  std::vector<std::string> Lines() const override { return lines; }
  void SetLine(int32_t i, const std::string& t) override {
    // Out-of-range indexes are ignored and the lines stay as they were.
    if (i >= 0 && static_cast<size_t>(i) < lines.size()) lines[static_cast<size_t>(i)] = t;
  }
  // Selects index 0, or -1 when there are no lines.
  void SelectFirstLine() override { selected = lines.empty() ? -1 : 0; }
};

struct TFakeWindow final : TTranslatableWindow {
  std::string name;
  // Components are held by unique_ptr, so the references that Add returns (kept by the tests as
  // open_, center_ and so on) stay valid when the vector grows.
  std::vector<std::unique_ptr<TFakeComponent>> components;

  explicit TFakeWindow(std::string n) : name(std::move(n)) {}
  std::string Name() const override { return name; }
  int32_t ComponentCount() const override { return static_cast<int32_t>(components.size()); }
  TTranslatableComponent* Component(int32_t i) override {
    // Indexes outside 0..count-1 give nullptr.
    return i >= 0 && static_cast<size_t>(i) < components.size() ? components[static_cast<size_t>(i)].get()
                                                                 : nullptr;
  }
  TFakeComponent& Add(const std::string& n) {
    components.push_back(std::make_unique<TFakeComponent>());
    components.back()->name = n;
    return *components.back();
  }
  // A button: caption, hint, position, size and font.
  TFakeComponent& AddButton(const std::string& n, const std::string& text, const std::string& tip,
                            TGeometry g, TFontInfo f = {"MS Sans Serif", 8, 1}) {
    TFakeComponent& c = Add(n);
    c.hasCaption = c.hasHint = c.hasGeometry = c.hasFont = true;
    c.caption = text;
    c.hint = tip;
    c.geometry = g;
    c.font = std::move(f);
    return c;
  }
  // A menu item: caption and hint only.
  TFakeComponent& AddMenuItem(const std::string& n, const std::string& text, const std::string& tip = "") {
    TFakeComponent& c = Add(n);
    c.hasCaption = c.hasHint = true;
    c.caption = text;
    c.hint = tip;
    return c;
  }
  // A list control: hint, geometry and font but no caption. The default box {1, 2, 3, 4} and the
  // font Arial 9, charset 0 are what ExpectedNewFile writes for ComboBox2.
  TFakeComponent& AddList(const std::string& n, TEntryKind kind, std::vector<std::string> lines,
                          TGeometry g = {1, 2, 3, 4}) {
    TFakeComponent& c = Add(n);
    c.hasHint = c.hasGeometry = c.hasFont = true;
    c.listKind = kind;
    c.lines = std::move(lines);
    c.geometry = g;
    c.font = {"Arial", 9, 0};
    return c;
  }
};

struct TFakeRegistry final : TTranslatableWindows {
  // The registry does not own these windows, and one window may be listed under several names.
  std::map<std::string, TFakeWindow*> windows;
  TTranslatableWindow* FindWindow(const std::string& n) override {
    auto it = windows.find(n);
    return it == windows.end() ? nullptr : it->second;
  }
};
