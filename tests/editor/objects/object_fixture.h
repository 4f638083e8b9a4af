// The object editing on a small project, with the 3D view's input road,
// view and window recording, and the user's answers set by the test.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "editor/input/recording_input.h"
#include "editor/objects/object_editor.h"

namespace objects_test {

using input_test::TLog;

// Drives a TObjectEditor on a small project through the recording input; every prompt the editor
// raises is captured in the vectors below for the tests to check.
class ObjectTest : public input_test::InputTest {
 protected:
  ObjectTest()
  {
    MakeRooms();
    project.NeighbourRoom = 2;
    // A text with an entry in translations is replaced by it; any other text comes back unchanged.
    prompts.Translate = [this](const std::string& t) { return translations.count(t) ? translations[t] : t; };
    // Translated messages get the "T:" prefix and plain ones "P:", so a test can tell which path
    // reported a refusal.
    prompts.ShowMessageT = [this](const std::string& t) { messages.push_back("T:" + prompts.Translate(t)); };
    prompts.PlainMessage = [this](const std::string& t) { messages.push_back("P:" + t); };
    prompts.ConfirmT = [this](const std::string& t) {
      questions.push_back(t);
      // Answers are used up from the front in order; once the queue is empty every question is
      // answered false.
      const bool a = answers.empty() ? false : answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      return a;
    };
    prompts.Beep = [this] { messages.push_back("beep"); };
    // The room goes into snapshots before edit runs, so the snapshot count is the number of undo
    // copies and a refusal that comes before the copy leaves snapshots empty.
    prompts.UndoStep = [this](int room, const std::function<void()>& edit) {
      snapshots.push_back(room);
      edit();
    };
    prompts.SelectTriggerLine = [this](int line) { messages.push_back("trigger line " + std::to_string(line)); };
    prompts.CentreViews = [this] { messages.push_back("centre"); };
    prompts.CentreItemPreview = [this] { messages.push_back("centre item preview"); };
    prompts.CentreStaticPreview = [this] { messages.push_back("centre static preview"); };
    prompts.RedrawStaticPreview = [this] { messages.push_back("redraw static preview"); };
    // Hooks the editor into the input's handler table, so tests reach the editor through
    // input->Handlers as a click or key would.
    objects.Install(input->Handlers);
  }

  // Sets the pick a click reads.
  void Pick(uint8_t kind, int room, int column, int row, int index = 0)
  {
    // The whole pick is reset first so no field from an earlier pick carries over; room, column
    // and row are cut to 8 bits and the index to 16.
    input->PickResult = {};
    input->PickResult.Kind = kind;
    input->PickResult.Room = static_cast<uint8_t>(room);
    input->PickResult.Column = static_cast<uint8_t>(column);
    input->PickResult.Row = static_cast<uint8_t>(row);
    input->PickResult.ObjectIndex = static_cast<uint16_t>(index);
  }

  tcuarto& Room(int r) { return project.Rooms[static_cast<std::size_t>(r)]; }

  // The status texts of the log since the last Take.
  std::vector<std::string> StatusTexts()
  {
    std::vector<std::string> s;
    for (const std::string& line : Take())
      if (line.rfind("status ", 0) == 0) s.push_back(line.substr(7));
    return s;
  }

  TObjectPanel panel;
  TObjectPrompts prompts;
  int counter = 0;
  // Declared after panel, prompts and counter because members are initialised in declaration order
  // and the editor is given references to them.
  TObjectEditor objects{scene, project, *input, host, panel, prompts, counter};
  std::map<std::string, std::string> translations;
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::vector<bool> answers;
  std::vector<int> snapshots;
};

}  // namespace objects_test
