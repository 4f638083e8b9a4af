// Every file dialog of the editor asks for the name its command needs: the
// dialogs that read a file take an existing one only, the New Level dialog
// of the build also a name no file has yet, the save dialogs any name.
#include <QAction>
#include <QPushButton>
#include <functional>
#include <ostream>

#include "editor/fbuild.h"
#include "editor/fconfig.h"
#include "editor_fixture.h"

namespace editor_test {
namespace {

struct TDialogCase {
  const char* command;
  std::function<void(TMain_Form&, TEditorForms&)> run;
  TFileDialogKind kind;
};
void PrintTo(const TDialogCase& c, std::ostream* out) { *out << c.command; }

const TDialogCase kDialogs[] = {
    {"OpenProject", [](TMain_Form& m, TEditorForms&) { m.Open1->trigger(); }, TFileDialogKind::Open},
    {"OpenBaseLevel", [](TMain_Form& m, TEditorForms&) { m.OpenBaselevel1->trigger(); }, TFileDialogKind::Open},
    {"OpenTextures", [](TMain_Form& m, TEditorForms&) { m.OpenTtextures1->trigger(); }, TFileDialogKind::Open},
    {"LanguageFile", [](TMain_Form&, TEditorForms& f) { f.fConfig->Button3->click(); }, TFileDialogKind::Open},
    {"MeshesFile", [](TMain_Form&, TEditorForms& f) { f.fbuild->Button6->click(); }, TFileDialogKind::Open},
    {"ScriptingFile", [](TMain_Form&, TEditorForms& f) { f.fbuild->Button7->click(); }, TFileDialogKind::Open},
    {"NewLevel", [](TMain_Form&, TEditorForms& f) { f.fbuild->Button2->click(); }, TFileDialogKind::OpenAny},
    {"SaveProjectAs", [](TMain_Form& m, TEditorForms&) { m.SaveAs1->trigger(); }, TFileDialogKind::Save},
    {"NewLanguageFile", [](TMain_Form& m, TEditorForms&) { m.CreateNewLNGfile1Click(); }, TFileDialogKind::Save},
};

class FileDialogs : public EditorFixture, public ::testing::WithParamInterface<TDialogCase> {};

TEST_P(FileDialogs, AskForTheKindOfNameTheCommandNeeds)
{
  TMain_Form& main = Start();
  GetParam().run(main, editor->Forms());  // answered with Cancel
  ASSERT_EQ(user.fileRequests.size(), 1u);
  EXPECT_EQ(user.fileRequests[0].kind, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Commands, FileDialogs, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<TDialogCase>& param) { return param.param.command; });

}  // namespace
}  // namespace editor_test
