// The registry of live controls, keyed by window and component name.
//
// Every window that the interface translator captures registers itself and
// its components here, in component order:
//
//   TRegisteredWindow& w = registry.AddWindow("Main_Form", this);
//   w.Add("Open1", openAction);                  // menu item: caption, hint
//   w.Add("SpeedButton45", centerButton);         // button: + geometry, font
//   w.Add("ListBox3", messageList, -1);           // tag -1: never captured
//   w.Add("TabSheet1", page, TControlKind::TabPage);
//   w.Add("RadioGroup1", group, TControlKind::RadioGroup);
//
// The kind is taken from the object's class unless one is given. Captions
// and hints are exchanged as UTF-8 byte strings; the hint is the object's
// status tip. A component that is destroyed while registered is skipped.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>

#include "editor/translator/component.h"

class QWidget;

// How a registered object is reached.
enum class TControlKind : uint8_t {
  Auto = 0,       // taken from the object's class
  Widget,         // geometry, font and hint only (edits, spin edits, panels)
  Action,         // QAction: caption (text) and hint, no geometry or font
  Menu,           // QMenu: caption (title) and hint
  Button,         // QAbstractButton: caption (text)
  Label,          // QLabel: caption (text)
  GroupBox,       // QGroupBox: caption (title)
  TabPage,        // a page of a QTabWidget: caption (its tab's text)
  ComboBox,       // QComboBox: list kind 2
  ListBox,        // QListWidget: list kind 3
  Memo,           // QPlainTextEdit or QTextEdit: list kind 4 (its lines)
  CheckListBox,   // QListWidget with check boxes: list kind 5
  RadioGroup,     // QGroupBox of QRadioButtons: caption + list kind 6
  StatusBar,      // QStatusBar: list kind 7
};

class TRegisteredComponent final : public TTranslatableComponent {
 public:
  TRegisteredComponent(std::string name, QObject* object, TControlKind kind, int32_t tag);

  QObject* Object() const { return object_.data(); }
  TControlKind Kind() const { return kind_; }

  std::string Name() const override { return name_; }
  int32_t Tag() const override { return tag_; }
  bool HasGeometry() const override;
  TGeometry Geometry() const override;
  void SetTop(int32_t value) override;
  void SetLeft(int32_t value) override;
  void SetWidth(int32_t value) override;
  void SetHeight(int32_t value) override;
  bool HasFont() const override;
  TFontInfo Font() const override;
  void SetFont(const TFontInfo& font) override;
  bool HasCaption() const override;
  std::string Caption() const override;
  void SetCaption(const std::string& text) override;
  bool HasHint() const override;
  std::string Hint() const override;
  void SetHint(const std::string& text) override;
  TEntryKind ListKind() const override;
  std::vector<std::string> Lines() const override;
  void SetLine(int32_t index, const std::string& text) override;
  void SelectFirstLine() override;

 private:
  QWidget* Widget() const;

  std::string name_;
  QPointer<QObject> object_;
  TControlKind kind_;
  int32_t tag_;
};

class TRegisteredWindow final : public TTranslatableWindow {
 public:
  TRegisteredWindow(std::string name, QWidget* window);

  // Registers a component; the order of the calls is the component order.
  // A second component of the same name replaces nothing: the name lookup
  // finds the first.
  TRegisteredComponent& Add(const std::string& name, QObject* object, int32_t tag = 0);
  TRegisteredComponent& Add(const std::string& name, QObject* object, TControlKind kind,
                            int32_t tag = 0);

  // The registered object of that name, or nullptr.
  QObject* Find(const std::string& name) const;
  template <class T>
  T* Get(const std::string& name) const {
    return qobject_cast<T*>(Find(name));
  }
  QWidget* Widget() const { return window_.data(); }

  std::string Name() const override { return name_; }
  int32_t ComponentCount() const override;
  TTranslatableComponent* Component(int32_t index) override;

 private:
  std::string name_;
  QPointer<QWidget> window_;
  std::vector<std::unique_ptr<TRegisteredComponent>> components_;
  std::map<std::string, size_t> byName_;
};

class TControlRegistry final : public TTranslatableWindows {
 public:
  // Registers a window under its name; registering a name again returns the
  // window already registered.
  TRegisteredWindow& AddWindow(const std::string& name, QWidget* window);
  TRegisteredWindow* Window(const std::string& name);
  // The object registered as component of a window, or nullptr.
  QObject* Find(const std::string& window, const std::string& component) const;

  TTranslatableWindow* FindWindow(const std::string& name) override;

 private:
  std::map<std::string, std::unique_ptr<TRegisteredWindow>> windows_;
};
