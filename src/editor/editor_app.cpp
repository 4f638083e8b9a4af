#include "editor/editor_app.h"

#include "editor/fabout.h"
#include "editor/fadd_rooms.h"
#include "editor/fbuild.h"
#include "editor/fconfig.h"
#include "editor/fmessages.h"
#include "editor/fpalette.h"
#include "editor/freadme.h"
#include "editor/fstatus.h"
#include "editor/runtime_text.h"
#include "editor/translator/translator.h"

TEditorApp::TEditorApp(TEditorStartOptions options) : options_(std::move(options)) {}

TEditorApp::~TEditorApp()
{
  SetMessageWindow(nullptr);
  SetTextLookup({});
  Translator = Ttranslator{};
  dialogs_.clear();
  main_.reset();
}

bool TEditorApp::Start()
{
  main_ = std::make_unique<TMain_Form>(registry_, forms_, options_);
  if (main_->Direct3DFailed()) return false;
  auto keep = [this](auto* dialog) {
    dialogs_.emplace_back(dialog);
    return dialog;
  };
  // The order of creation is fixed: the settings write into the room, the
  // configuration and the build dialogs and may show the message window.
  forms_.Fadd_rooms = keep(new TFadd_rooms(registry_));
  forms_.fstatus = keep(new Tfstatus(registry_));
  forms_.fConfig = keep(new TfConfig(registry_));
  forms_.fbuild = keep(new Tfbuild(registry_));
  forms_.Fmessages = keep(new TFmessages(registry_));
  SetMessageWindow(forms_.Fmessages);
  forms_.Freadme = keep(new TFreadme(registry_));
  main_->LoadSettings();
  forms_.FAbout = keep(new TFAbout);
  forms_.Fpalette = keep(new TFpalette);
  return true;
}
