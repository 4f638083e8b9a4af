/*
 * Adapts live Qt objects to the translator's component and window interfaces, keyed by window and
 * component name. A TRegisteredComponent holds its object through a QPointer together with a kind,
 * which is derived from the object's class when Auto is given. Each getter and setter casts the
 * object to the Qt class its kind names, and returns an empty value or does nothing when the cast
 * fails or the object is gone. TRegisteredWindow keeps components in registration order, which is
 * the component index the translator uses, plus a name-to-index map. TControlRegistry owns the
 * windows by name and hands them out through FindWindow.
 */
#include "editor/translator/qt/control_registry.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVariant>

#include "editor/translator/translator.h"

namespace {

// The character set a font was given last; Qt fonts have none of their own.
constexpr char kCharsetProperty[] = "gloamixCharset";
// Reported by Font() for a widget whose charset property was never set by SetFont.
constexpr uint8_t kDefaultCharset = 1;

// The size is passed explicitly, so embedded zero bytes stay in the text instead of ending it;
// ToBytes does the same in the other direction.
QString FromBytes(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToBytes(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// A list widget counts as a check list when any one of its items is user-checkable, so an empty
// list is classed as a plain list box.
bool IsCheckList(const QListWidget* list) {
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->flags() & Qt::ItemIsUserCheckable) return true;
  }
  return false;
}

// The checks run in order and the first match wins: a QRadioButton is a QAbstractButton and
// becomes Button, and any QGroupBox becomes GroupBox. RadioGroup and TabPage are therefore reached
// only when the caller passes them explicitly. Anything unmatched, including a null object, is
// Widget.
TControlKind KindOf(QObject* object) {
  if (qobject_cast<QAction*>(object)) return TControlKind::Action;
  if (qobject_cast<QMenu*>(object)) return TControlKind::Menu;
  if (qobject_cast<QAbstractButton*>(object)) return TControlKind::Button;
  if (qobject_cast<QLabel*>(object)) return TControlKind::Label;
  if (qobject_cast<QGroupBox*>(object)) return TControlKind::GroupBox;
  if (qobject_cast<QComboBox*>(object)) return TControlKind::ComboBox;
  if (auto* list = qobject_cast<QListWidget*>(object)) {
    return IsCheckList(list) ? TControlKind::CheckListBox : TControlKind::ListBox;
  }
  if (qobject_cast<QPlainTextEdit*>(object) || qobject_cast<QTextEdit*>(object)) {
    return TControlKind::Memo;
  }
  if (qobject_cast<QStatusBar*>(object)) return TControlKind::StatusBar;
  return TControlKind::Widget;
}

// The tab widget and index of a page, when the widget is one.
std::pair<QTabWidget*, int> TabOf(QWidget* page) {
  // Walks up from the page, passing through QStackedWidget ancestors, because a QTabWidget holds
  // its pages in one. The first ancestor that is neither a stacked widget nor a tab widget ends
  // the search, and a null page gives {nullptr, -1}.
  for (QWidget* p = page ? page->parentWidget() : nullptr; p != nullptr; p = p->parentWidget()) {
    if (auto* tabs = qobject_cast<QTabWidget*>(p)) return {tabs, tabs->indexOf(page)};
    if (!qobject_cast<QStackedWidget*>(p)) break;
  }
  return {nullptr, -1};
}

// Only direct children count, in child order, and that order is the line index used by Lines and
// SetLine; radio buttons placed inside a further widget within the group are not lines.
QList<QRadioButton*> RadioButtons(QObject* group) {
  return group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

// Splits on '\n', so an empty memo yields one empty line and a trailing newline adds an empty last
// line; these indices match the text block numbers that SetLine addresses.
QStringList MemoLines(QObject* object) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(object)) return plain->toPlainText().split('\n');
  if (auto* rich = qobject_cast<QTextEdit*>(object)) return rich->toPlainText().split('\n');
  return {};
}

QTextDocument* MemoDocument(QObject* object) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(object)) return plain->document();
  if (auto* rich = qobject_cast<QTextEdit*>(object)) return rich->document();
  return nullptr;
}

}  // namespace

// Auto is resolved once, here, so the kind stays fixed afterwards; a list that later gains
// checkable items keeps ListBox.
TRegisteredComponent::TRegisteredComponent(std::string name, QObject* object, TControlKind kind,
                                           int32_t tag)
    : name_(std::move(name)),
      object_(object),
      kind_(kind == TControlKind::Auto ? KindOf(object) : kind),
      tag_(tag) {}

QWidget* TRegisteredComponent::Widget() const { return qobject_cast<QWidget*>(object_.data()); }

// Actions and menus report no geometry, although a QMenu is a widget. Every other kind needs a
// live QWidget, so a destroyed object or a plain QObject has none.
bool TRegisteredComponent::HasGeometry() const {
  return kind_ != TControlKind::Action && kind_ != TControlKind::Menu && Widget() != nullptr;
}

TGeometry TRegisteredComponent::Geometry() const {
  QWidget* w = Widget();
  if (w == nullptr) return {};
  // TGeometry is filled top, left, width, height, so y comes before x.
  return TGeometry{w->y(), w->x(), w->width(), w->height()};
}

void TRegisteredComponent::SetTop(int32_t value) {
  // Each setter changes one coordinate and reads the others from the widget's current position or
  // size, so the four can be applied in any order.
  if (QWidget* w = Widget(); w != nullptr && HasGeometry()) w->move(w->x(), value);
}
void TRegisteredComponent::SetLeft(int32_t value) {
  if (QWidget* w = Widget(); w != nullptr && HasGeometry()) w->move(value, w->y());
}
void TRegisteredComponent::SetWidth(int32_t value) {
  if (QWidget* w = Widget(); w != nullptr && HasGeometry()) w->resize(value, w->height());
}
void TRegisteredComponent::SetHeight(int32_t value) {
  if (QWidget* w = Widget(); w != nullptr && HasGeometry()) w->resize(w->width(), value);
}

// Font support follows geometry exactly: actions, menus and non-widgets carry no font.
bool TRegisteredComponent::HasFont() const { return HasGeometry(); }

// A pointSize below zero, as for a font sized in pixels, is reported as 0. The charset comes from
// the dynamic property that SetFont stores, or kDefaultCharset when it was never set.
TFontInfo TRegisteredComponent::Font() const {
  QWidget* w = Widget();
  if (w == nullptr || !HasFont()) return {};
  const QFont font = w->font();
  const QVariant charset = w->property(kCharsetProperty);
  return TFontInfo{ToBytes(font.family()), std::max(0, font.pointSize()),
                   charset.isValid() ? static_cast<uint8_t>(charset.toUInt()) : kDefaultCharset};
}

// A blank name or a size of zero or less leaves that part of the current font unchanged. On a live
// widget with a font, the charset is stored as a property on every call, since QFont has none, and
// Font() reports it back.
void TRegisteredComponent::SetFont(const TFontInfo& info) {
  QWidget* w = Widget();
  if (w == nullptr || !HasFont()) return;
  QFont font = w->font();
  if (!LngIsBlank(info.Name)) font.setFamily(FromBytes(info.Name));
  if (info.Size > 0) font.setPointSize(info.Size);
  w->setFont(font);
  w->setProperty(kCharsetProperty, static_cast<uint>(info.Charset));
}

// A tab page has a caption only while TabOf finds its tab widget. The other caption kinds need
// only a live object, and Caption may still return empty when the object is not of the expected
// class.
bool TRegisteredComponent::HasCaption() const {
  switch (kind_) {
    case TControlKind::Action:
    case TControlKind::Menu:
    case TControlKind::Button:
    case TControlKind::Label:
    case TControlKind::GroupBox:
    case TControlKind::RadioGroup:
      return object_ != nullptr;
    case TControlKind::TabPage:
      return TabOf(Widget()).first != nullptr;
    default:
      return false;
  }
}

// Each kind reads from the class it names. A failed cast or a kind without a caption yields an
// empty string, which CaptureComponent treats as no caption.
std::string TRegisteredComponent::Caption() const {
  QObject* o = object_.data();
  switch (kind_) {
    case TControlKind::Action:
      if (auto* a = qobject_cast<QAction*>(o)) return ToBytes(a->text());
      break;
    case TControlKind::Menu:
      if (auto* m = qobject_cast<QMenu*>(o)) return ToBytes(m->title());
      break;
    case TControlKind::Button:
      if (auto* b = qobject_cast<QAbstractButton*>(o)) return ToBytes(b->text());
      break;
    case TControlKind::Label:
      if (auto* l = qobject_cast<QLabel*>(o)) return ToBytes(l->text());
      break;
    case TControlKind::GroupBox:
    case TControlKind::RadioGroup:
      if (auto* g = qobject_cast<QGroupBox*>(o)) return ToBytes(g->title());
      break;
    case TControlKind::TabPage:
      if (auto [tabs, index] = TabOf(Widget()); tabs != nullptr) return ToBytes(tabs->tabText(index));
      break;
    default:
      break;
  }
  return {};
}

// Mirrors Caption: the text goes only to the class the kind names, and a mismatched or destroyed
// object is left untouched.
void TRegisteredComponent::SetCaption(const std::string& text) {
  QObject* o = object_.data();
  const QString value = FromBytes(text);
  switch (kind_) {
    case TControlKind::Action:
      if (auto* a = qobject_cast<QAction*>(o)) a->setText(value);
      break;
    case TControlKind::Menu:
      if (auto* m = qobject_cast<QMenu*>(o)) m->setTitle(value);
      break;
    case TControlKind::Button:
      if (auto* b = qobject_cast<QAbstractButton*>(o)) b->setText(value);
      break;
    case TControlKind::Label:
      if (auto* l = qobject_cast<QLabel*>(o)) l->setText(value);
      break;
    case TControlKind::GroupBox:
    case TControlKind::RadioGroup:
      if (auto* g = qobject_cast<QGroupBox*>(o)) g->setTitle(value);
      break;
    case TControlKind::TabPage:
      if (auto [tabs, index] = TabOf(Widget()); tabs != nullptr) tabs->setTabText(index, value);
      break;
    default:
      break;
  }
}

// Every live action or widget, labels and panels included, has a hint slot. The hint is the status
// tip, which is empty unless set.
bool TRegisteredComponent::HasHint() const {
  return qobject_cast<QAction*>(object_.data()) != nullptr || Widget() != nullptr;
}

std::string TRegisteredComponent::Hint() const {
  if (auto* a = qobject_cast<QAction*>(object_.data())) return ToBytes(a->statusTip());
  if (QWidget* w = Widget()) return ToBytes(w->statusTip());
  return {};
}

// QAction is not a QWidget, so at most one of the two branches writes.
void TRegisteredComponent::SetHint(const std::string& text) {
  if (auto* a = qobject_cast<QAction*>(object_.data())) a->setStatusTip(FromBytes(text));
  if (QWidget* w = Widget()) w->setStatusTip(FromBytes(text));
}

// A destroyed object reports Caption, which CaptureComponent treats as having no list. The list
// kinds map one to one onto the list entry kinds.
TEntryKind TRegisteredComponent::ListKind() const {
  if (object_ == nullptr) return TEntryKind::Caption;
  switch (kind_) {
    case TControlKind::ComboBox:
      return TEntryKind::ComboBox;
    case TControlKind::ListBox:
      return TEntryKind::ListBox;
    case TControlKind::Memo:
      return TEntryKind::Memo;
    case TControlKind::CheckListBox:
      return TEntryKind::CheckListBox;
    case TControlKind::RadioGroup:
      return TEntryKind::RadioGroup;
    case TControlKind::StatusBar:
      return TEntryKind::StatusBar;
    default:
      return TEntryKind::Caption;
  }
}

// Combo boxes and list widgets are recognized by their class whatever the kind, while memos and
// radio groups go by kind. The position of each returned line is the index SetLine takes for the
// same control.
std::vector<std::string> TRegisteredComponent::Lines() const {
  QObject* o = object_.data();
  std::vector<std::string> lines;
  if (auto* combo = qobject_cast<QComboBox*>(o)) {
    for (int i = 0; i < combo->count(); ++i) lines.push_back(ToBytes(combo->itemText(i)));
  } else if (auto* list = qobject_cast<QListWidget*>(o)) {
    for (int i = 0; i < list->count(); ++i) lines.push_back(ToBytes(list->item(i)->text()));
  } else if (kind_ == TControlKind::Memo) {
    for (const QString& line : MemoLines(o)) lines.push_back(ToBytes(line));
  } else if (kind_ == TControlKind::RadioGroup && o != nullptr) {
    for (QRadioButton* button : RadioButtons(o)) lines.push_back(ToBytes(button->text()));
  }
  return lines;
}

// Indices past the end are ignored. For a memo the line is the text block of that number. The
// cursor starts at the block, selects to its end, and insertText replaces the selection, so the
// line breaks around it stay in place.
void TRegisteredComponent::SetLine(int32_t index, const std::string& text) {
  QObject* o = object_.data();
  const QString value = FromBytes(text);
  if (auto* combo = qobject_cast<QComboBox*>(o)) {
    if (index < combo->count()) combo->setItemText(index, value);
  } else if (auto* list = qobject_cast<QListWidget*>(o)) {
    if (index < list->count()) list->item(index)->setText(value);
  } else if (QTextDocument* document = MemoDocument(o); document != nullptr) {
    const QTextBlock block = document->findBlockByNumber(index);
    if (!block.isValid()) return;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(value);
  } else if (kind_ == TControlKind::RadioGroup && o != nullptr) {
    const QList<QRadioButton*> buttons = RadioButtons(o);
    if (index < buttons.size()) buttons[index]->setText(value);
  }
}

// Only combo boxes have a current item to reset; an empty combo box is left as it is.
void TRegisteredComponent::SelectFirstLine() {
  if (auto* combo = qobject_cast<QComboBox*>(object_.data()); combo != nullptr && combo->count() > 0) {
    combo->setCurrentIndex(0);
  }
}

TRegisteredWindow::TRegisteredWindow(std::string name, QWidget* window)
    : name_(std::move(name)), window_(window) {}

TRegisteredComponent& TRegisteredWindow::Add(const std::string& name, QObject* object, int32_t tag) {
  return Add(name, object, TControlKind::Auto, tag);
}

// The index stored in byName_ is the component's position in components_, the same index
// Component() takes. emplace keeps the first entry when a name repeats.
TRegisteredComponent& TRegisteredWindow::Add(const std::string& name, QObject* object,
                                             TControlKind kind, int32_t tag) {
  components_.push_back(std::make_unique<TRegisteredComponent>(name, object, kind, tag));
  byName_.emplace(name, components_.size() - 1);
  return *components_.back();
}

// Gives nullptr both for an unknown name and for a registered object that has since been
// destroyed.
QObject* TRegisteredWindow::Find(const std::string& name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : components_[it->second]->Object();
}

int32_t TRegisteredWindow::ComponentCount() const { return static_cast<int32_t>(components_.size()); }

// Indices out of range, negative ones included, give nullptr, which InitTranslator and
// ApplyTranslation skip.
TTranslatableComponent* TRegisteredWindow::Component(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= components_.size()) return nullptr;
  return components_[static_cast<size_t>(index)].get();
}

// operator[] creates an empty slot for a new name. An existing window is returned unchanged, so
// the QWidget passed on a repeat call is ignored.
TRegisteredWindow& TControlRegistry::AddWindow(const std::string& name, QWidget* window) {
  auto& slot = windows_[name];
  if (!slot) slot = std::make_unique<TRegisteredWindow>(name, window);
  return *slot;
}

TRegisteredWindow* TControlRegistry::Window(const std::string& name) {
  const auto it = windows_.find(name);
  return it == windows_.end() ? nullptr : it->second.get();
}

QObject* TControlRegistry::Find(const std::string& window, const std::string& component) const {
  const auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : it->second->Find(component);
}

// The translator reaches windows only by name, through this override.
TTranslatableWindow* TControlRegistry::FindWindow(const std::string& name) { return Window(name); }
