// The main window's side of the 3D view's input road: the panel's mouse,
// the keys that reach the window, the wheel wherever the pointer is, the
// view switches of the View menu and the "More Options" group, and the edit
// panel's tab change.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QWheelEvent>
#include <QWindow>

#include "editor/key_map.h"
#include "editor/main_form.h"
#include "editor/translator/qt/control_registry.h"
#include "graphics/qt/qt_shift_state.h"
#include "scene/session.h"

namespace {

// The window's buttons and boxes as the input road reaches them, by their
// component names; a control that does not exist yet is up and does nothing.
class TFormViewHost final : public TViewHost {
 public:
  TFormViewHost(TMain_Form& form, TRegisteredWindow& reg) : form_(form), reg_(reg) {}

  void ClickButton(std::string_view name) override
  {
    if (QAbstractButton* b = Button(name)) b->click();
  }
  void PressButton(std::string_view name) override
  {
    QAbstractButton* b = Button(name);
    if (b == nullptr) return;
    b->setChecked(true);
    emit b->clicked(b->isChecked());
  }
  bool ButtonDown(std::string_view name) const override
  {
    const QAbstractButton* b = Button(name);
    return b != nullptr && b->isCheckable() && b->isChecked();
  }
  void SetButtonDown(std::string_view name, bool down) override
  {
    if (QAbstractButton* b = Button(name)) b->setChecked(down);
  }
  void SetStatusText(int panel, const std::string& text) override
  {
    form_.SetStatusText(panel, QString::fromStdString(text));
  }
  void ClearActiveControl() override
  {
    if (QWidget* focused = form_.focusWidget()) focused->clearFocus();
  }
  void ResetTextureAttribute() override
  {
    if (auto* box = reg_.Get<QComboBox>("ComboBox2")) box->setCurrentIndex(0);
    if (auto* side = reg_.Get<QCheckBox>("CheckBox5")) side->setChecked(false);
  }
  bool AutoModeChecked() const override { return form_.AutoMode1 != nullptr && form_.AutoMode1->isChecked(); }

 private:
  QAbstractButton* Button(std::string_view name) const { return reg_.Get<QAbstractButton>(std::string(name)); }

  TMain_Form& form_;
  TRegisteredWindow& reg_;
};

}  // namespace

void TMain_Form::SetUpViewInput()
{
  TSession& session = *session_;
  mainView_->SetScene(&session.MainScene);
  viewHost_ = std::make_unique<TFormViewHost>(*this, *reg_);
  input_ = std::make_unique<TViewInput>(session.MainScene, session.Project, *mainView_, *viewHost_);
  TViewInput& input = *input_;
  mainView_->OnMouseDown = [&input](TShiftState s, int x, int y) { input.MouseDown(s, x, y); };
  mainView_->OnMouseMove = [&input](TShiftState s, int x, int y) { input.MouseMove(s, x, y); };
  mainView_->OnMouseUp = [&input](TShiftState s, int x, int y) { input.MouseUp(s, x, y); };
  mainView_->OnBuildScene = [&input] { input.DrawSceneCallback(); };

  // Menu items flip their own check mark; the switch takes the new state.
  const struct {
    const char* name;
    void (TViewInput::*set)(bool);
  } menuSwitches[] = {
      {"HideCeiling1", &TViewInput::SetHideCeiling},   {"HideFloor1", &TViewInput::SetHideFloor},
      {"HideOrnaments1", &TViewInput::SetHideOrnaments}, {"HideItems1", &TViewInput::SetHideItems},
      {"DrawLightMesh1", &TViewInput::SetDrawLightMesh}, {"ShowTextureAttrib1", &TViewInput::SetShowTextureAttrib},
      {"BlackBackground1", &TViewInput::SetBlackBackground},
  };
  for (const auto& m : menuSwitches) {
    if (auto* action = reg_->Get<QAction>(m.name))
      connect(action, &QAction::triggered, this, [&input, set = m.set](bool checked) { (input.*set)(checked); });
  }
  // The toggle buttons of "More Options" take their Down state.
  const struct {
    const char* name;
    void (TViewInput::*set)(bool);
  } buttonSwitches[] = {
      {"SpeedButton44", &TViewInput::SetTextured},
      {"SpeedButton47", &TViewInput::SetHideNeighbours},
      {"SpeedButton67", &TViewInput::SetRoomLighting},
  };
  for (const auto& b : buttonSwitches) {
    if (auto* button = reg_->Get<QAbstractButton>(b.name))
      connect(button, &QAbstractButton::clicked, this, [&input, set = b.set](bool down) { (input.*set)(down); });
  }
  connect(PageControl1, &QTabWidget::currentChanged, this, [&input](int index) { input.PageControl1Change(index); });
}

bool TMain_Form::HasActiveControl() const
{
  const QWidget* focused = focusWidget();
  return focused != nullptr && focused != this && focused != Panel1();
}

void TMain_Form::FormKeyDown(TKeyCode key, TShiftState shift)
{
  if (HasActiveControl()) return;
  input_->KeyDown(key, shift);
}

void TMain_Form::keyPressEvent(QKeyEvent* e)
{
  // A key the focused control left alone comes here too: it is ignored as
  // long as a control has the focus.
  if (HasActiveControl()) {
    QMainWindow::keyPressEvent(e);
    return;
  }
  const TKeyCode key = VirtualKeyOf(e->key());
  if (key != vk::None) FormKeyDown(key, QtShiftState(e->modifiers()));
}

void TMain_Form::FormMouseWheelDown() { input_->WheelDown(); }

void TMain_Form::FormMouseWheelUp() { input_->WheelUp(); }
