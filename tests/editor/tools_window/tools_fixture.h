// The started editor with one room, and clicks on its 3D panel that pick a
// sector or an item of that room.
#pragma once

#include <QAbstractButton>
#include <QTest>

#include "editor/editor_fixture.h"
#include "editor/translator/qt/control_registry.h"
#include "scene/room_ops.h"
#include "scene/session.h"

namespace editor_test {

class ToolsWindowFixture : public EditorFixture {
 protected:
  // The window shown, with room 1 of width x depth sectors and the given
  // number of items on it (ids 101, 102, ...).
  TMain_Form& StartWithRoom(int width = 6, int depth = 6, int items = 0)
  {
    TMain_Form& main = StartShown(view);
    OneRoom(main, width, depth, 4);
    Project.ItemCount = static_cast<int16_t>(items);
    for (int i = 1; i <= items; ++i) {
      tproject_item& item = Project.Items[static_cast<std::size_t>(i)];
      item.Id = static_cast<uint32_t>(100 + i);
      item.Room = 1;
      item.Column = static_cast<int16_t>(1 + i);
      item.Row = 4;
    }
    return main;
  }
  template <class T>
  T* Control(TMain_Form& main, const char* name)
  {
    T* c = main.Registered().Get<T>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  void Click(TMain_Form& main, const char* button) { Control<QAbstractButton>(main, button)->click(); }
  // A plain click on the panel that picks sector (column, row) of room 1.
  void ClickSector(TMain_Form& main, int column, int row, Qt::KeyboardModifiers keys = Qt::NoModifier)
  {
    view->PickHook = [column, row](int, int, TPickTag& tag, int) {
      tag.Kind = 1;
      tag.Room = 1;
      tag.Column = static_cast<uint8_t>(column);
      tag.Row = static_cast<uint8_t>(row);
      return true;
    };
    QTest::mouseClick(main.Panel1(), Qt::LeftButton, keys, QPoint(10, 10));
  }
  // A click on the marker of item i.
  void ClickItem(TMain_Form& main, int item, Qt::KeyboardModifiers keys = Qt::NoModifier)
  {
    view->PickHook = [item](int, int, TPickTag& tag, int) {
      tag.Kind = 3;
      tag.Room = 1;
      tag.ObjectIndex = static_cast<uint16_t>(item);
      return true;
    };
    QTest::mouseClick(main.Panel1(), Qt::LeftButton, keys, QPoint(10, 10));
  }
  tcuarto_sector& Sector(int column, int row)
  {
    return Project.Rooms[1].Sectors[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
  }

  TPlainMainView* view = nullptr;
};

}  // namespace editor_test
