// The generator buttons of the top strip, "FRandom", "CRandom" and the arch
// button, with their popup menus, wired to the toolkit-free generators.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

#include "editor/tools/generator_buttons.h"

class QAction;
class QMenu;
class QToolButton;
class TMain_Form;
class TRegisteredWindow;

class TGeneratorStrip : public QObject {
 public:
  TGeneratorStrip(TMain_Form& form, TRegisteredWindow& reg);

  void Random11Click();
  void Randon21Click();
  void Terrain1Click();
  void IncludeTriangles1Click();
  void Arch11Click();
  void Arch21Click();
  void Dome1Click();
  void SpeedButton75Click();  // "FRandom"
  void SpeedButton76Click();  // "CRandom"
  void SpeedButton95Click();  // the arch button

  // The random source's seed for a run; the clock unless a test sets it.
  std::function<uint32_t()> Seed;

  const TGeneratorChoices& Choices() const { return choices_; }

  QMenu* PopupMenu3 = nullptr;
  QMenu* PopupMenu5 = nullptr;
  QAction *Random11 = nullptr, *Randon21 = nullptr, *Terrain1 = nullptr, *IncludeTriangles1 = nullptr;
  QAction *Arch11 = nullptr, *Arch21 = nullptr, *Dome1 = nullptr;

 private:
  TGeneratorContext Context();
  void ChooseSurface(TSurfaceChoice choice);
  void ChooseArch(TArchChoice choice);
  void ShowChecks();
  void RunSurface(TSurface surface);

  TMain_Form& form_;
  TRegisteredWindow& reg_;
  TGeneratorChoices choices_;
};
