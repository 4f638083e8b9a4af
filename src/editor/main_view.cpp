/*
 * Gives the view interface its one shared check, whether its panel is up, and makes the plain
 * view. The plain view's white panel sends each press, move and release to the view's mouse
 * handlers, with the shift state and the panel coordinates. The scene box is kept as nine numbers,
 * picks are answered only by the hook, and texture files are only tried as pictures.
 */
#include "editor/main_view.h"

#include <QImage>
#include <QMouseEvent>

#include "graphics/qt/qt_shift_state.h"

bool TMainView3D::Shown() const
{
  // Panel() is not const in the interface, hence the cast; a view without a panel counts as not
  // shown.
  const QWidget* panel = const_cast<TMainView3D*>(this)->Panel();
  return panel != nullptr && !panel->isHidden();
}

namespace {

// A white panel that passes its mouse events to the view's handlers.
class TPlainPanel final : public QWidget {
 public:
  TPlainPanel(QWidget* parent, TMainView3D& view) : QWidget(parent), view_(view)
  {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
  }

 protected:
  // The pressed button is added to the held ones, so the shift state of a press always names it.
  void mousePressEvent(QMouseEvent* e) override { Send(view_.OnMouseDown, e, e->buttons() | e->button()); }
  void mouseMoveEvent(QMouseEvent* e) override { Send(view_.OnMouseMove, e, e->buttons()); }
  void mouseReleaseEvent(QMouseEvent* e) override { Send(view_.OnMouseUp, e, e->buttons()); }

 private:
  static void Send(const TMainView3D::TPanelMouse& handler, QMouseEvent* e, Qt::MouseButtons buttons)
  {
    const QPoint p = e->position().toPoint();
    // An unset handler simply drops the event.
    if (handler) handler(QtShiftState(e->modifiers(), buttons), p.x(), p.y());
  }

  TMainView3D& view_;
};

}  // namespace

TPlainMainView::TPlainMainView(QWidget* parent) : panel_(new TPlainPanel(parent, *this)) {}

void TPlainMainView::SetSceneBox(const double minimum[3], const double maximum[3], const double offset[3])
{
  for (int i = 0; i < 3; ++i) {
    // For example, minimum {1,2,3}, maximum {4,5,6} and offset {7,8,9} give SceneBox
    // {1,2,3,4,5,6,7,8,9}.
    SceneBox[static_cast<size_t>(i)] = minimum[i];
    SceneBox[static_cast<size_t>(3 + i)] = maximum[i];
    SceneBox[static_cast<size_t>(6 + i)] = offset[i];
  }
}

bool TPlainMainView::PickInSlot(int x, int y, TPickTag& tag, int slot)
{
  // The tag is emptied first, so a miss or a missing hook leaves no stale tag behind.
  tag = TPickTag{};
  return PickHook ? PickHook(x, y, tag, slot) : false;
}

bool TPlainMainView::AddTextureFile(int, const QString& fileName)
{
  QImage image;
  // The picture is only read to see that it loads; it is not kept, and the number is not used.
  return image.load(fileName);
}
