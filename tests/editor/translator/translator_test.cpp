// Capture, language files and apply of the interface translator, on
// in-memory windows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "editor/translator/lng_file.h"
#include "editor/translator/translator.h"
#include "fake_windows.h"
#include "support/hostile_target.h"
#include "support/unreadable_file.h"
#include "translator_state.h"

namespace {

using ::testing::ElementsAre;

// Builds language-file bytes field by field, independently of the writer.
struct TBytes {
  // Appends values in little-endian byte order.
  std::vector<uint8_t> b;
  TBytes& u8(int v) {
    b.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  TBytes& u16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
  TBytes& i32(int64_t v) {
    const auto u = static_cast<uint32_t>(v);
    // The cast to uint32_t writes negatives as two's complement: i32(-1) gives FF FF FF FF.
    return u8(u & 0xFF).u8((u >> 8) & 0xFF).u8((u >> 16) & 0xFF).u8(u >> 24);
  }
  TBytes& str(const std::string& s) {
    // A single length byte, so strings of up to 255 bytes.
    u8(static_cast<int>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  TBytes& header(int version = 1, const std::string& appId = "") {
    str("Korvane LNG").u8(version).str(appId);
    // The application ID field is always 31 bytes: its length byte, then the ID padded with zeros
    // to 30 bytes. "Gloamix" is 1 + 7 + 23.
    for (size_t i = appId.size(); i < 30; ++i) u8(0);
    return *this;
  }
  TBytes& entry(const std::string& name, const std::string& captured, const std::string& translated,
                int kind, bool geometry, bool font, std::array<int, 4> box, std::array<int, 4> deltas,
                const std::string& fontName, int fontSize, int charset) {
    // Field order of one entry: name, captured text, translated text, kind byte, geometry flag,
    // font flag, four box ints, four delta ints, font name, font size as an int, charset byte.
    str(name).str(captured).str(translated).u8(kind).u8(geometry).u8(font);
    for (int v : box) i32(v);
    for (int v : deltas) i32(v);
    return str(fontName).i32(fontSize).u8(charset);
  }
};

// "  " is a blank line and the portal line appears twice. The capture drops the blank and keeps
// both copies, leaving 5 messages.
const std::vector<std::string> kMessages = {"Language File not found!!", "  ",
                                            "Error loading Language File!!!",
                                            "Only 99 max cameras per level",
                                            "Invalid portal view room number",
                                            "Invalid portal view room number"};

class TranslatorTest : public ::testing::Test {
 protected:
  TranslatorTest() : main_("Main_Form"), config_("fConfig") {
    // Components of Main_Form, by index: Open1 is 0, the "-" separator N1 is 1, None1 with tag -1
    // is 2, SpeedButton45 is 3 and ComboBox2 is 4. The combo has an empty middle line.
    open_ = &main_.AddMenuItem("Open1", "&Open Project", "Open a project");
    main_.AddMenuItem("N1", "-");
    recent_ = &main_.AddMenuItem("None1", "None");
    recent_->tag = -1;
    center_ = &main_.AddButton("SpeedButton45", "CENTER", "Center view", {31, 100, 60, 25});
    combo_ = &main_.AddList("ComboBox2", TEntryKind::ComboBox, {"Opaque", "", "Transparent"});
    label_ = &config_.AddButton("Label1", "Language file", "", {8, 16, 80, 13}, {"Tahoma", 8, 0});
    // The label has no hint, so fConfig yields only "Label1.Caption".
    label_->hasHint = false;
    InitTranslator(tr_, {&main_, &config_}, kMessages);
  }

  // The file "Create New LNG file" writes right after the capture above.
  static std::vector<uint8_t> ExpectedNewFile() {
    TBytes f;
    // Two forms. Entries and messages are written sorted by captured text in byte order (" " <
    // "&Open Project" < "CENTER" < "Center view" < "Opaque" < ...), not in capture order.
    f.header().u8(2);
    f.str("Main_Form").u16(7);
    f.entry("ComboBox2", " ", " ", 2, true, true, {1, 2, 3, 4}, {0, 0, 0, 0}, "Arial", 9, 0);
    // An untranslated entry carries " " as its translation. An entry with no font writes " " as
    // font name and zeros for size and charset; one with no geometry writes a zero box.
    f.entry("Open1.Caption", "&Open Project", " ", 0, false, false, {0, 0, 0, 0}, {0, 0, 0, 0}, " ", 0, 0);
    f.entry("SpeedButton45.Caption", "CENTER", " ", 0, true, true, {31, 100, 60, 25}, {0, 0, 0, 0},
            "MS Sans Serif", 8, 1);
    f.entry("SpeedButton45.Hint", "Center view", " ", 1, false, false, {0, 0, 0, 0}, {0, 0, 0, 0}, " ", 0, 0);
    f.entry("ComboBox2.Items[0]", "Opaque", " ", 2, false, false, {0, 0, 0, 0}, {0, 0, 0, 0}, " ", 0, 0);
    f.entry("Open1.Hint", "Open a project", " ", 1, false, false, {0, 0, 0, 0}, {0, 0, 0, 0}, " ", 0, 0);
    f.entry("ComboBox2.Items[2]", "Transparent", " ", 2, false, false, {0, 0, 0, 0}, {0, 0, 0, 0}, " ", 0, 0);
    f.str("fConfig").u16(1);
    f.entry("Label1.Caption", "Language file", " ", 0, true, true, {8, 16, 80, 13}, {0, 0, 0, 0}, "Tahoma", 8, 0);
    f.i32(5);
    for (const char* m : {"Error loading Language File!!!", "Invalid portal view room number",
                          "Invalid portal view room number", "Language File not found!!",
                          "Only 99 max cameras per level"}) {
      f.str(m).str(" ");
    }
    return f.b;
  }

  // A translation: one window unknown to the program, one entry unknown.
  static TBytes Translation(int version = 1, const std::string& appId = "") {
    TBytes f;
    // Three forms: "Fnothing", unknown to the program, with one entry; Main_Form with five
    // entries, including the unknown "Ghost.Caption"; and fConfig with none.
    f.header(version, appId).u8(3);
    f.str("Fnothing").u16(1);
    f.entry("Button1.Caption", "OK", "Vale", 0, true, true, {0, 0, 0, 0}, {9, 9, 9, 9}, "Arial", 12, 0);
    f.str("Main_Form").u16(5);
    f.entry("Ghost.Caption", "Ghost", "Fantasma", 0, false, false, {0, 0, 0, 0}, {0, 0, 0, 0}, " ", 0, 0);
    // Captured values in the file are ignored: only translation, deltas, font.
    f.entry("SpeedButton45.Caption", "ignored", "CENTRO", 1, false, false, {7, 7, 7, 7}, {1, 2, 3, -4},
            "Verdana", 10, 238);
    f.entry("Open1.Hint", "x", "Abre un proyecto", 1, false, false, {0, 0, 0, 0}, {0, 0, 0, 0}, " ", 0, 0);
    f.entry("ComboBox2.Items[0]", "x", "Opaco", 2, false, false, {0, 0, 0, 0}, {0, 0, 0, 0}, " ", 0, 0);
    // A translation of only spaces counts as blank, so the line keeps its captured text.
    f.entry("ComboBox2.Items[2]", "x", "   ", 2, false, false, {0, 0, 0, 0}, {0, 0, 0, 0}, " ", 0, 0);
    f.str("fConfig").u16(0);
    f.i32(3);
    // The upper-case key still matches its catalogue line. "Not in the catalogue" matches nothing,
    // and the blank translation " " falls back to the English line.
    f.str("ONLY 99 MAX CAMERAS PER LEVEL").str("Solo 99 camaras por nivel");
    f.str("Not in the catalogue").str("Nada");
    f.str("Language File not found!!").str(" ");
    return f;
  }

  static std::string Snapshot(const Ttranslator& t) {
    // Shown is added to the state so that a refused load must also leave the display flag alone.
    return TranslatorState(t) + "|" + std::to_string(t.Shown);
  }

  static std::vector<std::string> EntryNames(const TFormInfo& form) {
    std::vector<std::string> names;
    for (const TEntryInfo& e : form.Entries) names.push_back(e.Name);
    return names;
  }

  TFakeWindow main_;
  TFakeWindow config_;
  TFakeComponent* open_;
  TFakeComponent* recent_;
  TFakeComponent* center_;
  TFakeComponent* combo_;
  TFakeComponent* label_;
  Ttranslator tr_;
};

TEST_F(TranslatorTest, CaptureSkipsNegativeTagsSeparatorsAndEmptyLines) {
  ASSERT_EQ(tr_.Forms.size(), 2u);
  EXPECT_EQ(tr_.Forms[0].Name, "Main_Form");
  EXPECT_THAT(EntryNames(tr_.Forms[0]),
              ElementsAre("Open1.Caption", "Open1.Hint", "SpeedButton45.Caption", "SpeedButton45.Hint",
                          "ComboBox2", "ComboBox2.Items[0]", "ComboBox2.Items[2]"));
  const TEntryInfo& line = tr_.Forms[0].Entries[6];
  EXPECT_EQ(line.ComponentIndex, 4);
  EXPECT_EQ(line.ItemIndex, 2);
  EXPECT_FALSE(line.HasGeometry);
  const TEntryInfo& control = tr_.Forms[0].Entries[4];
  EXPECT_EQ(control.ItemIndex, -1);
  EXPECT_TRUE(control.HasGeometry && control.HasFont);
  // Only the control's own entry, with ItemIndex -1, has geometry and font.
  EXPECT_EQ(control.CapturedText, " ");
  EXPECT_FALSE(tr_.Shown);
  // Blank lines are no messages; the doubled catalogue line stays doubled.
  ASSERT_EQ(tr_.Messages.size(), 5u);
  // Message keys are upper-cased and sorted, so "ERROR LOADING..." comes first although it is
  // third in kMessages.
  EXPECT_EQ(tr_.Messages[0].Key, "ERROR LOADING LANGUAGE FILE!!!");
}

TEST_F(TranslatorTest, MemoLinesAndStatusBarHaveTheirOwnEntries) {
  TFakeWindow w("Freadme");
  w.AddList("Memo1", TEntryKind::Memo, {"first", "second"});
  w.AddList("StatusBar1", TEntryKind::StatusBar, {"ignored"});
  Ttranslator t;
  InitTranslator(t, {&w}, {});
  // Memo lines get entries of their own; the status bar's lines do not.
  EXPECT_THAT(EntryNames(t.Forms[0]),
              ElementsAre("Memo1", "Memo1.Lines[0]", "Memo1.Lines[1]", "StatusBar1"));
}

TEST_F(TranslatorTest, LongTextsAreCutToTheirFields) {
  TFakeWindow w(std::string(70, 'W'));
  w.AddMenuItem(std::string(140, 'n'), std::string(300, 'c'));
  Ttranslator t;
  InitTranslator(t, {&w}, {std::string(260, 'm')});
  // Limits: 64 bytes for a form name, 128 for an entry name, and 250 for captured texts and
  // messages.
  EXPECT_EQ(t.Forms[0].Name.size(), 64u);
  EXPECT_EQ(t.Forms[0].Entries[0].Name.size(), 128u);
  EXPECT_EQ(t.Forms[0].Entries[0].CapturedText.size(), 250u);
  EXPECT_EQ(t.Messages[0].EnglishText.size(), 250u);
}

TEST_F(TranslatorTest, NewFileLayoutIsExact) {
  EXPECT_EQ(EncodeLngFile(tr_), ExpectedNewFile());

  const auto path = std::filesystem::temp_directory_path() / "gloamix-translator-new.lng";
  EXPECT_TRUE(CreateNewLngFile(tr_, path.string(), {}));
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, ExpectedNewFile());
  std::filesystem::remove(path);
}

// With no forms the save reports success but creates no file, and the encoding is empty.
TEST_F(TranslatorTest, NothingIsWrittenWithoutForms) {
  Ttranslator empty;
  const auto path = std::filesystem::temp_directory_path() / "gloamix-translator-empty.lng";
  std::filesystem::remove(path);
  EXPECT_TRUE(SaveLngFile(empty, path.string()));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(EncodeLngFile(empty).empty());
}

TEST_F(TranslatorTest, WriteFailureIsReported) {
  std::vector<std::string> said;
  // Only the first prompt is given; a write failure names the path in it.
  TTranslatorPrompts prompts{[&](const std::string& t) { said.push_back(t); }, {}};
  EXPECT_FALSE(CreateNewLngFile(tr_, "/nonexistent-folder/x.lng", prompts));
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("/nonexistent-folder/x.lng"), std::string::npos);
}

// A new language file's name held by something that is not a regular file,
// or a file system with no room left: the user is told why and nothing there
// changes.
class LngWriteTarget : public TranslatorTest, public ::testing::WithParamInterface<TTargetCase> {};

TEST_P(LngWriteTarget, IsReportedAndLeftAsItWas) {
  // When the host cannot set up this kind of target, the case is skipped with the reason instead
  // of failing.
  const THostileTarget target(GetParam().Kind, "new.lng");
  if (!target.Unavailable().empty()) GTEST_SKIP() << target.Unavailable();
  // The result, and each message the user was shown on a line of its own.
  const auto [created, said] = target.AsWriter([&](std::string& text) {
    TTranslatorPrompts prompts{[&](const std::string& t) { text += t + "\n"; }, {}};
    return CreateNewLngFile(tr_, target.Path(), prompts) ? 1 : 0;
  });
  EXPECT_EQ(created, 0);
  ASSERT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find(target.Reason()), std::string::npos) << said;
  EXPECT_NE(said.find(target.Named()), std::string::npos) << said;
  EXPECT_EQ(target.Untrue(said), "") << said;
  EXPECT_EQ(target.Changes(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, LngWriteTarget, ::testing::ValuesIn(kTargetCases), TargetCaseName);

TEST_F(TranslatorTest, ApplyingATranslationAndSwitchingBack) {
  ASSERT_EQ(MergeLngBytes(tr_, Translation().b), TLngStatus::Ok);
  ApplyTranslation(tr_, true);
  EXPECT_TRUE(tr_.Shown);

  EXPECT_EQ(center_->caption, "CENTRO");
  // The caption is written twice: first a single space, then the translation.
  EXPECT_THAT(center_->captionWrites, ElementsAre(" ", "CENTRO"));
  // Deltas {1, 2, 3, -4} on {31, 100, 60, 25}: 31+1=32, 100+2=102, 60+3=63, 25-4=21.
  EXPECT_EQ(center_->geometry.Top, 32);
  EXPECT_EQ(center_->geometry.Left, 102);
  EXPECT_EQ(center_->geometry.Width, 63);
  EXPECT_EQ(center_->geometry.Height, 21);
  EXPECT_THAT(center_->geometryWrites, ElementsAre('T', 'L', 'W', 'H'));
  EXPECT_EQ(center_->font.Name, "Verdana");
  EXPECT_EQ(center_->font.Size, 10);
  EXPECT_EQ(center_->font.Charset, 238);
  EXPECT_EQ(center_->hint, "Center view");  // blank translation: the captured text
  EXPECT_EQ(open_->hint, "Abre un proyecto");
  EXPECT_EQ(open_->caption, "&Open Project");
  EXPECT_THAT(combo_->lines, ElementsAre("Opaco", "", "Transparent"));
  // Applying calls SelectFirstLine on list controls, so the fake records index 0.
  EXPECT_EQ(combo_->selected, 0);
  EXPECT_EQ(recent_->caption, "None");
  // The tag -1 item is never written, either here or when switching back.
  EXPECT_TRUE(recent_->captionWrites.empty());
  EXPECT_EQ(TranslatorLookup(tr_, "Only 99 max cameras per level"), "Solo 99 camaras por nivel");

  recent_->caption = "C:/levels/a.glx";  // changed at run time, never captured
  center_->caption = "changed";
  // Switching back restores every captured text, the box and the font, but leaves the run-time
  // caption of None1 in place.
  ApplyTranslation(tr_, false);
  EXPECT_FALSE(tr_.Shown);
  EXPECT_EQ(center_->caption, "CENTER");
  EXPECT_EQ(center_->geometry.Top, 31);
  EXPECT_EQ(center_->geometry.Left, 100);
  EXPECT_EQ(center_->geometry.Width, 60);
  EXPECT_EQ(center_->geometry.Height, 25);
  EXPECT_EQ(center_->font.Name, "MS Sans Serif");
  EXPECT_EQ(center_->font.Size, 8);
  EXPECT_EQ(center_->font.Charset, 1);
  EXPECT_EQ(open_->hint, "Open a project");
  EXPECT_THAT(combo_->lines, ElementsAre("Opaque", "", "Transparent"));
  EXPECT_EQ(recent_->caption, "C:/levels/a.glx");
  EXPECT_EQ(TranslatorLookup(tr_, "Only 99 max cameras per level"), "Only 99 max cameras per level");

  // A file written now carries the loaded translations, deltas and fonts.
  Ttranslator reread;
  TFakeWindow main2("Main_Form");
  main2.AddButton("SpeedButton45", "CENTER", "", {0, 0, 0, 0});
  InitTranslator(reread, {&main2}, {});
  // A file encoded after the load carries the loaded translation, deltas and font into a fresh
  // capture of a button with the same name.
  ASSERT_EQ(MergeLngBytes(reread, EncodeLngFile(tr_)), TLngStatus::Ok);
  EXPECT_EQ(reread.Forms[0].Entries[0].TranslatedText, "CENTRO");
  EXPECT_THAT(reread.Forms[0].Entries[0].Deltas, ElementsAre(1, 2, 3, -4));
  EXPECT_EQ(reread.Forms[0].Entries[0].Font.Name, "Verdana");
}

TEST_F(TranslatorTest, AFreshFileShowsTheCapturedTexts) {
  // A file written straight after capture has only blank translations, so applying it shows the
  // captured English.
  ASSERT_EQ(MergeLngBytes(tr_, EncodeLngFile(tr_)), TLngStatus::Ok);
  ApplyTranslation(tr_, true);
  EXPECT_EQ(center_->caption, "CENTER");
  EXPECT_EQ(open_->hint, "Open a project");
  EXPECT_THAT(combo_->lines, ElementsAre("Opaque", "", "Transparent"));
  EXPECT_EQ(label_->caption, "Language file");
  // Lookup ignores case; a blank translation returns the catalogue's English line.
  EXPECT_EQ(TranslatorLookup(tr_, "language file NOT FOUND!!"), "Language File not found!!");
}

TEST_F(TranslatorTest, LookupRules) {
  ASSERT_EQ(MergeLngBytes(tr_, Translation().b), TLngStatus::Ok);
  // Before applying, the loaded translations are not used, so the lookup returns the English text.
  EXPECT_EQ(TranslatorLookup(tr_, "Only 99 max cameras per level"), "Only 99 max cameras per level");
  ApplyTranslation(tr_, true);
  struct Case {
    std::string text, expected;
  } cases[] = {
      {"only 99 MAX cameras per level", "Solo 99 camaras por nivel"},
      {"Only 99 max cameras per level ", "Only 99 max cameras per level "},  // not the same text
      {"Only 1024 max Items per level", "Only 1024 max Items per level"},
      {"LANGUAGE FILE NOT FOUND!!", "Language File not found!!"},  // blank: the catalogue line
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TranslatorLookup(tr_, c.text), c.expected) << c.text;
  TranslatorLookup(tr_, "only 99 max cameras per level");
  // A successful lookup leaves CurrentMessage pointing at the matched catalogue message.
  ASSERT_NE(tr_.CurrentMessage, nullptr);
  EXPECT_EQ(tr_.CurrentMessage->EnglishText, "Only 99 max cameras per level");
}

TEST_F(TranslatorTest, RegistryCaptureFollowsTheFixedWindowOrder) {
  TFakeWindow messages("Fmessages");
  messages.AddButton("Button1", "OK", "", {0, 0, 75, 25});
  TFakeRegistry registry;
  // Capture follows the fixed order Main_Form, fConfig, Fmessages, not the map's order. The window
  // listed under "Unrelated" is not captured.
  registry.windows = {{"fConfig", &config_}, {"Fmessages", &messages}, {"Main_Form", &main_},
                      {"Unrelated", &messages}};
  Ttranslator t;
  InitTranslator(t, registry, {});
  ASSERT_EQ(t.Forms.size(), 3u);
  EXPECT_EQ(t.Forms[0].Name, "Main_Form");
  EXPECT_EQ(t.Forms[1].Name, "fConfig");
  EXPECT_EQ(t.Forms[2].Name, "Fmessages");
}

// ---- loading through the main window's operation -------------------------

class LanguageFileTest : public TranslatorTest {
 protected:
  std::string Write(const std::vector<uint8_t>& bytes) {
    // Truncates any earlier content and returns the path for the load call.
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path_.string();
  }
  ~LanguageFileTest() override { std::filesystem::remove(path_); }

  std::vector<std::string> plain_, shown_;
  // The first callback collects the plain reason and the second the shown message.
  TTranslatorPrompts prompts_{[this](const std::string& t) { plain_.push_back(t); },
                              [this](const std::string& t) { shown_.push_back(t); }};
  std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                ("gloamix-lng-" + std::to_string(::getpid()) + ".lng");
};

TEST_F(LanguageFileTest, LoadingAppliesTheTranslation) {
  // LoadLanguageFile reads the file and applies it, so Shown is set and the captions change.
  EXPECT_TRUE(LoadLanguageFile(tr_, Write(Translation().b), prompts_));
  EXPECT_TRUE(plain_.empty());
  EXPECT_TRUE(shown_.empty());
  EXPECT_TRUE(tr_.Shown);
  EXPECT_EQ(center_->caption, "CENTRO");
}

TEST_F(LanguageFileTest, MissingFile) {
  EXPECT_FALSE(LoadLanguageFile(tr_, "/nonexistent/x.lng", prompts_));
  EXPECT_TRUE(plain_.empty());
  // A missing file gives only the shown message: kMessages' first line, unchanged.
  EXPECT_THAT(shown_, ElementsAre("Language File not found!!"));
}

TEST_F(LanguageFileTest, FilesThatCannotBeReadAreReported) {
  const std::string folder = std::filesystem::temp_directory_path().string();
  std::vector<std::string> paths{folder};
  // UnreadableFile returns an empty path when it cannot make the file unreadable, and then only
  // the folder is tried.
  const std::string unreadable = UnreadableFile(path_.string());
  if (!unreadable.empty()) paths.push_back(unreadable);
  for (const std::string& path : paths) {
    plain_.clear();
    const std::string before = Snapshot(tr_);
    bool loaded = true;
    // Neither a folder nor an unreadable file may throw. Each gives one "Cannot open file <path>"
    // reason and leaves the state unchanged.
    EXPECT_NO_THROW(loaded = LoadLngFile(tr_, path, prompts_)) << path;
    EXPECT_FALSE(loaded) << path;
    EXPECT_THAT(plain_, ElementsAre("Cannot open file " + path));
    EXPECT_EQ(Snapshot(tr_), before);
  }
}

TEST_F(LanguageFileTest, RefusedHeadersGiveTheirMessages) {
  Ttranslator withId;
  struct Case {
    std::vector<uint8_t> bytes;
    std::string appId;
    std::string message;
  } cases[] = {
      {Translation(2).b, "", "Invalid LNG version number"},
      {Translation(0).b, "", "Invalid LNG version number"},
      {Translation(1, "Other").b, "Gloamix", "Wrong LNG file for this Application"},
      {TBytes().str("Korvane LNX").u8(1).b, "", "Invalid LNG File format"},
      {TBytes().u8(12).b, "", "Invalid LNG File format"},
      {{}, "", "Invalid LNG File format"},
  };
  for (const Case& c : cases) {
    plain_.clear();
    shown_.clear();
    // The application ID refusal applies only when the translator already has an ID; the other
    // cases run with none.
    tr_.ApplicationId = c.appId;
    const std::string before = Snapshot(tr_);
    center_->captionWrites.clear();
    EXPECT_FALSE(LoadLanguageFile(tr_, Write(c.bytes), prompts_)) << c.message;
    EXPECT_THAT(plain_, ElementsAre(c.message));
    EXPECT_THAT(shown_, ElementsAre("Error loading Language File!!!"));
    EXPECT_EQ(Snapshot(tr_), before);
    // No caption writes proves that nothing was applied before the refusal.
    EXPECT_TRUE(center_->captionWrites.empty());
  }
}

TEST_F(LanguageFileTest, ApplicationIdIsTakenFromTheFirstFile) {
  // The first file's ID is adopted when the translator has none; after that an empty ID no longer
  // matches.
  EXPECT_TRUE(LoadLanguageFile(tr_, Write(Translation(1, "Gloamix").b), prompts_));
  EXPECT_EQ(tr_.ApplicationId, "Gloamix");
  EXPECT_TRUE(LoadLanguageFile(tr_, Write(Translation(1, "Gloamix").b), prompts_));
  EXPECT_FALSE(LoadLanguageFile(tr_, Write(Translation(1, "").b), prompts_));
  EXPECT_THAT(plain_, ElementsAre("Wrong LNG file for this Application"));
}

TEST_F(LanguageFileTest, NoFormsReadsNothing) {
  Ttranslator empty;
  // With no forms the read fails silently; only LoadLanguageFile shows the general error.
  EXPECT_FALSE(LoadLngFile(empty, Write(Translation().b), prompts_));
  EXPECT_TRUE(plain_.empty());
  EXPECT_FALSE(LoadLanguageFile(empty, path_.string(), prompts_));
  EXPECT_THAT(shown_, ElementsAre("Error loading Language File!!!"));
  empty.Shown = true;
  // With no forms, switching back changes nothing, not even Shown.
  ApplyTranslation(empty, false);
  EXPECT_TRUE(empty.Shown);
}

// ---- files that cannot be trusted ------------------------------------------

TEST_F(TranslatorTest, EveryTruncationIsRefusedAndChangesNothing) {
  const std::vector<uint8_t> full = Translation().b;
  const std::string before = Snapshot(tr_);
  // Every prefix shorter than the full file is refused and leaves the state untouched, so a merge
  // is all or nothing. Prefixes too short to hold the signature may report BadSignature.
  for (size_t n = 0; n < full.size(); ++n) {
    const std::vector<uint8_t> part(full.begin(), full.begin() + static_cast<ptrdiff_t>(n));
    const TLngStatus status = MergeLngBytes(tr_, part);
    EXPECT_TRUE(status == TLngStatus::Malformed || status == TLngStatus::BadSignature) << n;
    EXPECT_FALSE(LngStatusMessage(status).empty());
    ASSERT_EQ(Snapshot(tr_), before) << "prefix of " << n << " bytes";
  }
  EXPECT_EQ(MergeLngBytes(tr_, full), TLngStatus::Ok);
  EXPECT_NE(Snapshot(tr_), before);
}

TEST_F(TranslatorTest, HostileCountsAndLengthsAreRefused) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"255 forms, none there", TBytes().header().u8(255).b},
      {"65535 entries, one there",
       TBytes().header().u8(1).str("Main_Form").u16(65535)
           .entry("Open1.Hint", "x", "y", 1, false, false, {}, {}, " ", 0, 0).b},
      {"huge message count", TBytes().header().u8(0).i32(0x7FFFFFFF).str("a").str("b").b},
      {"negative message count", TBytes().header().u8(0).i32(-1).b},
      {"string longer than the rest", TBytes().header().u8(1).u8(200).u8('M').b},
      {"application ID of 200 bytes",
       [] {
         TBytes f;
         // An ID length of 200 is refused even though 230 bytes follow, because the ID field holds
         // at most 30 bytes.
         f.str("Korvane LNG").u8(1).u8(200);
         for (int i = 0; i < 230; ++i) f.u8('a');
         return f.u8(0).i32(0).b;
       }()},
  };
  const std::string before = Snapshot(tr_);
  for (const Case& c : cases) {
    EXPECT_EQ(MergeLngBytes(tr_, c.bytes), TLngStatus::Malformed) << c.what;
    EXPECT_EQ(Snapshot(tr_), before) << c.what;
  }
}

TEST_F(TranslatorTest, OverlongStringsAreCutAndReadingGoesOn) {
  TBytes f;
  f.header().u8(1).str("Main_Form").u16(2);
  // The unknown 200-byte name is skipped and reading goes on. The 255-byte translation is cut to
  // 250 and the 100-byte font name to 64.
  f.entry(std::string(200, 'x'), "", std::string(255, 'y'), 0, false, false, {}, {}, std::string(255, 'f'), 1, 1);
  f.entry("Open1.Hint", "", std::string(255, 't'), 1, false, false, {}, {}, std::string(100, 'F'), 9, 2);
  f.i32(1).str(std::string(255, 'E')).str(std::string(255, 'T'));
  ASSERT_EQ(MergeLngBytes(tr_, f.b), TLngStatus::Ok);
  const TEntryInfo& hint = tr_.Forms[0].Entries[1];
  ASSERT_EQ(hint.Name, "Open1.Hint");
  EXPECT_EQ(hint.TranslatedText, std::string(250, 't'));
  EXPECT_EQ(hint.Font.Name, std::string(64, 'F'));
  EXPECT_EQ(hint.Font.Size, 9);
}

TEST_F(TranslatorTest, HugeDeltasWrapInsteadOfOverflowing) {
  TBytes f;
  f.header().u8(1).str("Main_Form").u16(1);
  f.entry("SpeedButton45.Caption", "", "", 0, false, false, {}, {0x7FFFFFFF, 0, 0, 0}, " ", 0, 0);
  f.i32(0);
  ASSERT_EQ(MergeLngBytes(tr_, f.b), TLngStatus::Ok);
  ApplyTranslation(tr_, true);
  // 0x7FFFFFFF plus the Top of 31 wraps in two's complement: 2147483678 - 4294967296 =
  // -2147483618.
  EXPECT_EQ(center_->geometry.Top, static_cast<int32_t>(0x7FFFFFFFu + 31u));
}

}  // namespace
