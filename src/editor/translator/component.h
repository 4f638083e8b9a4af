// What the interface translator sees of a window and its components.
//
// The translator never talks to the widget toolkit itself: each window that
// it captures is reached through TTranslatableWindow, each component through
// TTranslatableComponent, keyed by the component's own name ("Open1",
// "SpeedButton45"). The Qt control registry (qt/control_registry.h) provides
// these for live widgets; tests provide plain in-memory ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The kind of a captured entry, as stored in language files.
enum class TEntryKind : uint8_t {
  Caption = 0,
  Hint = 1,
  ComboBox = 2,
  ListBox = 3,
  Memo = 4,
  CheckListBox = 5,
  RadioGroup = 6,
  StatusBar = 7,
};

// The font of a component: family name, size in points, character set.
struct TFontInfo {
  std::string Name;
  int32_t Size = 0;
  uint8_t Charset = 0;
};

// Position and size of a component inside its parent.
struct TGeometry {
  int32_t Top = 0;
  int32_t Left = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

// One component of a window. Texts are byte strings (UTF-8 in this program);
// the translator stores them as they are.
class TTranslatableComponent {
 public:
  virtual ~TTranslatableComponent() = default;

  virtual std::string Name() const = 0;
  // Components with a negative tag are never captured.
  virtual int32_t Tag() const = 0;

  // Geometry: components without a position (menu items) answer false.
  virtual bool HasGeometry() const = 0;
  virtual TGeometry Geometry() const = 0;
  virtual void SetTop(int32_t value) = 0;
  virtual void SetLeft(int32_t value) = 0;
  virtual void SetWidth(int32_t value) = 0;
  virtual void SetHeight(int32_t value) = 0;

  virtual bool HasFont() const = 0;
  virtual TFontInfo Font() const = 0;
  virtual void SetFont(const TFontInfo& font) = 0;

  // Caption: the text shown on buttons, labels, groups, menu items, tabs.
  virtual bool HasCaption() const = 0;
  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& text) = 0;

  virtual bool HasHint() const = 0;
  virtual std::string Hint() const = 0;
  virtual void SetHint(const std::string& text) = 0;

  // List controls: ComboBox, ListBox, Memo, CheckListBox, RadioGroup or
  // StatusBar; Caption (0) for a component that is none of them.
  virtual TEntryKind ListKind() const = 0;
  // The lines of a list control (a memo's lines); empty for the others.
  virtual std::vector<std::string> Lines() const = 0;
  // Replaces one line; an index out of range is ignored.
  virtual void SetLine(int32_t index, const std::string& text) = 0;
  // A combo box selects its first line (others ignore it).
  virtual void SelectFirstLine() = 0;
};

// A window: its name and its components in creation order. The index of a
// component in this order is how a captured entry finds it again.
class TTranslatableWindow {
 public:
  virtual ~TTranslatableWindow() = default;
  virtual std::string Name() const = 0;
  virtual int32_t ComponentCount() const = 0;
  // nullptr when the index is out of range.
  virtual TTranslatableComponent* Component(int32_t index) = 0;
};

// Windows by name.
class TTranslatableWindows {
 public:
  virtual ~TTranslatableWindows() = default;
  // nullptr when no window of that name is registered.
  virtual TTranslatableWindow* FindWindow(const std::string& name) = 0;
};
