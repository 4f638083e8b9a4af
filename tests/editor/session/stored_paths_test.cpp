// The project keeps a base level's file name in 100 bytes: a longer
// name is refused with a message (the level in use stays), one that fits is
// kept whole.
#include <QFile>
#include <QTemporaryDir>

#include "editor/editor_fixture.h"
#include "scene/session.h"

namespace editor_test {
namespace {

// A copy of the level at a path of exactly `length` characters under the
// temporary folder (which must be short enough to leave room for it).
QString CopyAtLength(const QString& folder, const QString& source, int length)
{
  const QString head = folder + QStringLiteral("/lvl");
  const QString tail = QStringLiteral(".tr2");
  const int fill = length - static_cast<int>(head.size() + tail.size());
  if (fill < 1) return {};
  const QString path = head + QString(fill, QLatin1Char('x')) + tail;
  return QFile::copy(source, path) ? path : QString();
}

class BaseLevelName : public EditorFixture, public ::testing::WithParamInterface<int> {};

TEST_P(BaseLevelName, IsKeptWholeOrRefused)
{
  const int length = GetParam();
  const QString source = LevelsDir() + QStringLiteral("tr2-test.tr2");
  if (!QFile::exists(source)) GTEST_SKIP() << "no level files";
  QTemporaryDir dir(QStringLiteral("/tmp/gx-XXXXXX"));
  ASSERT_TRUE(dir.isValid());
  const QString path = CopyAtLength(dir.path(), source, length);
  ASSERT_EQ(path.size(), length);
  const QString first = CopyAtLength(dir.path(), source, 40);
  ASSERT_FALSE(first.isEmpty());

  TMain_Form& main = Start();
  ASSERT_TRUE(main.OpenBaseLevel(first));
  ASSERT_TRUE(user.plainMessages.empty());
  const bool fits = length <= 100;
  EXPECT_EQ(main.OpenBaseLevel(path), fits);
  if (fits) {
    EXPECT_TRUE(user.plainMessages.empty());
    EXPECT_EQ(QString::fromStdString(Project.BaseLevelFile.str()), path);
  } else {
    ASSERT_EQ(user.plainMessages.size(), 1u);
    EXPECT_EQ(user.plainMessages[0],
              QStringLiteral("The base level file name is longer than 100 bytes and can not be kept in the "
                             "project: ") +
                  path);
    // Nothing was read: the first level is still the one in use.
    EXPECT_EQ(QString::fromStdString(Project.BaseLevelFile.str()), first);
    EXPECT_TRUE(main.Session().BaseLevelReady);
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, BaseLevelName, ::testing::Values(99, 100, 101, 180));

}  // namespace
}  // namespace editor_test
