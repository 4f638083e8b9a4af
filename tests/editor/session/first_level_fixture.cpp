#include "first_level_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <algorithm>

#include "screen_checks.h"
#include "support/levels_dir.h"

namespace session_test {

void TFirstLevelSession::SetUp()
{
  TProgramSession::SetUp();
  if (IsSkipped() || HasFatalFailure()) return;
  // The file dialog answers with the clean, absolute name; the levels
  // folder may be named through "..".
  base_ = QFileInfo(QString::fromStdString(RealLevelPath(GetParam().base))).canonicalFilePath();
  if (!QFile::exists(base_)) GTEST_SKIP() << "no level file " << GetParam().base;
  // Stored paths must stay under 100 bytes.
  ASSERT_LT(base_.size(), 100);
}

QString TFirstLevelSession::RunName() const { return QFileInfo(base_).completeBaseName(); }

void TFirstLevelSession::GridBlock(int width, int depth, QPoint from, QPoint to)
{
  const QRect grid = session_.ScreenRect(QStringLiteral("Main_Form/GR_Image2"));
  ASSERT_FALSE(grid.isEmpty());
  ASSERT_NO_FATAL_FAILURE(RightDrag(GridCellPoint(grid, width, depth, from.x(), from.y()),
                                    GridCellPoint(grid, width, depth, to.x(), to.y())));
}

void TFirstLevelSession::PickObject(const QString& object)
{
  const QString list = QStringLiteral("Main_Form/ListBox2");
  const QString chosen = QStringLiteral("selected=") + list + ' ';
  // The last line that became current from `from` on; empty if none did.
  const auto lastChosen = [&](int from) {
    const QStringList lines = session_.Read();
    QString name;
    for (int i = std::max(from, 0); i < lines.size(); ++i)
      if (lines[i].startsWith(chosen)) name = lines[i].mid(chosen.size()).section(' ', 1);
    return name;
  };
  const QRect names = session_.ScreenRect(list);
  ASSERT_FALSE(names.isEmpty());
  ASSERT_NO_FATAL_FAILURE(Focus(QStringLiteral("Main_Form")));
  // A click on the list's first line gives it the keyboard; the start of
  // the name typed makes the next line that starts so the current one, and
  // scrolls it into sight. A pause between two letters on a busy machine
  // starts a new search: then the name is typed again from the first line.
  bool found = false;
  for (int attempt = 0; attempt < 3 && !found; ++attempt) {
    const int mark = session_.Mark();
    ASSERT_TRUE(ClickAt(names.topLeft() + QPoint(30, 8)));
    ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("Home")}));
    ASSERT_TRUE(Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), object}));
    ASSERT_NO_FATAL_FAILURE(Sync());
    found = lastChosen(mark) == object;
  }
  ASSERT_TRUE(found) << "step \"" << step_ << "\": the list did not find " << object.toStdString() << "\n"
                     << session_.Tail(kTailLines).toStdString();
  // Then a click on the line, drawn in the selection's colour below the
  // first: the click shows the object in the item preview.
  QRect line;
  ShotUntil("picked.png", "the object's line highlighted", [&](const QImage& s) {
    line = HighlightedLine(s, names.adjusted(2, 2, -20, -2), 8);
    return !line.isEmpty() && line.top() > names.top() + 16;
  });
  ASSERT_FALSE(line.isEmpty());
  const int mark = session_.Mark();
  ASSERT_TRUE(ClickAt(QPoint(names.left() + 30, line.center().y())));
  ASSERT_NO_FATAL_FAILURE(Sync());
  // A click on the current line changes nothing; on another it would.
  const QString after = lastChosen(mark);
  ASSERT_TRUE(after.isEmpty() || after == object) << "step \"" << step_ << "\": the click picked " << after.toStdString();
}

}  // namespace session_test
