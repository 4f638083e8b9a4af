// The main window's side of the room map, the sector grid and the texture
// panel: it puts the views on their host controls, forwards the mouse, the
// scroll bars and the switches to them, and loads the texture picture.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "editor/views2d/texture_panel.h"
#include "editor/views2d/views2d.h"

class QAbstractButton;
class TDIBQtScrollBar;
class TMain_Form;

class TMain2DViews {
 public:
  // SetupTexturePanel, then Setup2DViews, on the form's host controls.
  explicit TMain2DViews(TMain_Form& form);
  ~TMain2DViews();
  TMain2DViews(const TMain2DViews&) = delete;
  TMain2DViews& operator=(const TMain2DViews&) = delete;

  // Reads the picture into the panel and the texture store; a refused or
  // unreadable picture is reported and changes nothing. False then, and
  // `failure`, when given, receives the message shown.
  bool LoadTextureFile(const QString& fileName, QString* failure = nullptr);
  // Leaves the panel and the store without a texture picture.
  void UnloadTextureFile();
  void OpenTtextures1Click();

  void SpeedButton1Click();   // "2D MAP"
  void SpeedButton2Click();   // hides the texture panel
  void SpeedButton43Click();  // the same-plane switch
  void FormPaint();
  void Redraw2DViews();
  // The map centred on the current room, drawn and painted (after rooms moved).
  void RefreshAllRooms();
  // The texture panel outlines its current texture and scrolls to its page.
  void ShowTextureRect();
  // Draws the sector grid of the current room and paints it.
  void DrawSectorGrid();
  // A new project: the empty map and grid.
  void ClearViews();

  TViews2D Views;
  TTexturePanel Panel;
  std::unique_ptr<TDIBUltraviewport> MapView;
  std::unique_ptr<TDIBUltraviewport> GridView;
  std::unique_ptr<TDIBUltraviewport> TexturePanelView;
  // The room list's click handler (the room just set current); the 2D
  // views are redrawn without one.
  std::function<void()> ListBox4Click;

 private:
  void SetupTexturePanel();
  void Setup2DViews();
  void ConnectMouse();
  void ConnectButtons();
  bool Down(QAbstractButton* button) const;

  TMain_Form& form_;
  std::unique_ptr<TDIBQtScrollBar> mapHorizontal_, mapVertical_, panelVertical_;
  QAbstractButton* speedButton1_ = nullptr;
  QAbstractButton* speedButton2_ = nullptr;
  QAbstractButton* speedButton43_ = nullptr;
};
