// The look every window of the editor shares.
#pragma once

#include <QFont>
#include <QWidget>

// "MS Sans Serif" 8 point (the system's substitute where it is missing).
inline QFont FormFont()
{
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSize(8);
  return font;
}

inline void SetFormFont(QWidget& form) { form.setFont(FormFont()); }

// The part of a hint after "|", or the whole hint when it has none.
inline QString LongHint(const QString& hint)
{
  const int bar = hint.indexOf('|');
  return bar < 0 ? hint : hint.mid(bar + 1);
}
