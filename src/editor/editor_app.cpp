#include "editor/editor_app.h"

#include "editor/fabout.h"
#include "editor/fadd_rooms.h"
#include "editor/fanimated_preview.h"
#include "editor/faux_dialog1.h"
#include "editor/faux_dialog2.h"
#include "editor/fbuild.h"
#include "editor/fconfig.h"
#include "editor/fcopied.h"
#include "editor/fitems.h"
#include "editor/object_tabs.h"
#include "editor/fmessages.h"
#include "editor/fmovemap.h"
#include "editor/fpalette.h"
#include "editor/fquick_items.h"
#include "editor/freadme.h"
#include "editor/fstatics.h"
#include "editor/fstatus.h"
#include "editor/ftrigger_list.h"
#include "editor/menu_keys.h"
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
  // The order of creation is fixed. The settings, read once the sixteenth
  // window exists, write into the room, configuration and build dialogs,
  // capture fifteen windows for the translator and may show the message
  // window; the about box and the colour picker come after them.
  forms_.Fadd_rooms = keep(new TFadd_rooms(registry_));
  forms_.fstatus = keep(new Tfstatus(registry_));
  forms_.Fstatics = keep(new TFstatics(registry_));
  forms_.Fitems = keep(new TFitems(registry_));
  main_->ObjectTabs().MakePreviews();
  forms_.fConfig = keep(new TfConfig(registry_));
  forms_.faux_dialog1 = keep(new Tfaux_dialog1(registry_));
  forms_.faux_dialog2 = keep(new Tfaux_dialog2(registry_));
  forms_.fquick_items = keep(new Tfquick_items(registry_));
  forms_.ftrigger_list = keep(new Tftrigger_list(registry_));
  forms_.fbuild = keep(new Tfbuild(registry_));
  forms_.Fcopied = keep(new TFcopied(registry_));
  forms_.fmovemap = keep(new Tfmovemap(registry_));
  forms_.Fmessages = keep(new TFmessages(registry_));
  SetMessageWindow(forms_.Fmessages);
  forms_.Freadme = keep(new TFreadme(registry_));
  forms_.FAnimated_preview = keep(new TFAnimated_preview(registry_));
  // The windows that stay open beside the main window: its menu keys work
  // while one of them has the keyboard.
  for (QWidget* beside : std::initializer_list<QWidget*>{forms_.fstatus, forms_.Fcopied, forms_.Freadme,
                                                          forms_.FAnimated_preview})
    ShareMenuKeys(*beside, main_->MenuKeys());
  MenuKeysOverBoxes(*main_, main_->MenuKeys());
  main_->LoadSettings();
  forms_.FAbout = keep(new TFAbout);
  forms_.Fpalette = keep(new TFpalette);
  return true;
}
