// Projects for the scene tests: an empty one, and a full one whose every
// record holds distinct values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/message.h"
#include "scene/project.h"

// A room of the given size, reset, with a few sectors, faces and objects
// changed so that no two rooms made with different seeds look alike.
tcuarto MakeRoom(uint16_t width, uint16_t depth, uint16_t height, int seed);

// A project with rooms, items, cameras, flybys, sounds, triggers, animated
// sets and strings whose bytes behind the length are not zero.
tcuarto_list MakeFullProject(int room_count = 3);

// Plain messages shown while the object lives.
class TMessageCapture {
 public:
  TMessageCapture();
  ~TMessageCapture();
  TMessageCapture(const TMessageCapture&) = delete;
  TMessageCapture& operator=(const TMessageCapture&) = delete;
  std::vector<std::string> messages;

 private:
  TPlainMessageHandler previous_;
};

// A fresh empty folder under the system's temporary folder, removed with the
// object.
class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  std::vector<std::string> names() const;  // sorted

 private:
  std::string path_;
};
