#include "editor/main_view.h"

#include <QImage>

TPlainMainView::TPlainMainView(QWidget* parent) : panel_(new QWidget(parent))
{
  panel_->setAutoFillBackground(true);
  QPalette pal = panel_->palette();
  pal.setColor(QPalette::Window, Qt::white);
  panel_->setPalette(pal);
}

bool TPlainMainView::AddTextureFile(int, const QString& fileName)
{
  QImage image;
  return image.load(fileName);
}
