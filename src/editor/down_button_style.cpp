/*
 * Installs an application-wide proxy style that draws checked tool-button panels as a flat grey
 * fill with a sunken one-pixel frame. UseDownButtonStyle wraps the current style by name and
 * returns early if the wrapper is already in place.
 */
#include "editor/down_button_style.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <qdrawutil.h>

namespace {

class TDownButtonStyle : public QProxyStyle {
 public:
  explicit TDownButtonStyle(const QString& base) : QProxyStyle(base) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
  {
    // State_On marks a checked button. save and restore give the caller back its painter settings.
    if (element == PE_PanelButtonTool && (option->state & State_On)) {
      painter->save();
      painter->fillRect(option->rect, QColor(0xA0, 0xA0, 0xA0));
      qDrawShadeRect(painter, option->rect, option->palette, true, 1);
      painter->restore();
      return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
};

}  // namespace

void UseDownButtonStyle()
{
  if (dynamic_cast<TDownButtonStyle*>(QApplication::style()) != nullptr) return;
  QApplication::setStyle(new TDownButtonStyle(QApplication::style()->name()));
}
