// A list box's lines as plain strings, and a list box set to show given
// lines with one selected, without its change signals.
#pragma once

#include <QListWidget>
#include <QSignalBlocker>
#include <string>
#include <vector>

inline std::vector<std::string> ListLines(const QListWidget& list)
{
  std::vector<std::string> lines;
  for (int i = 0; i < list.count(); ++i) lines.push_back(list.item(i)->text().toStdString());
  return lines;
}

// Refills the list only when its lines differ; current -1 (or a line that
// does not exist) selects none.
inline void ShowListLines(QListWidget& list, const std::vector<std::string>& lines, int current)
{
  const QSignalBlocker block(list);
  if (ListLines(list) != lines) {
    list.clear();
    for (const auto& line : lines) list.addItem(QString::fromStdString(line));
  }
  list.setCurrentRow(current >= 0 && current < list.count() ? current : -1);
}
