/*
 * Maps the fixed interface texture numbers to their bitmap files and loads each one into the
 * texture store, collecting every path that fails.
 */
#include "scene/interface_textures.h"

#include <exception>

#include "graphics/texture_store.h"

std::span<const TInterfaceTexture> InterfaceTextures() {
  static constexpr TInterfaceTexture kTextures[] = {
      {5001, "solid.bmp"},  {5002, "colored.bmp"}, {6001, "Image1.bmp"}, {6002, "Image2.bmp"},
      {6003, "Image3.bmp"}, {6004, "Image4.bmp"},  {6005, "Image5.bmp"}, {6006, "Image6.bmp"},
      {6007, "Image7.bmp"}, {6008, "Image8.bmp"},  {5003, "Image9.bmp"}, {5004, "Image10.bmp"}};
  return kTextures;
}

std::vector<std::string> LoadInterfaceTextures(const std::string& folder) {
  std::vector<std::string> failed;
  for (const TInterfaceTexture& t : InterfaceTextures()) {
    // The folder is joined as given, so it must end in a separator.
    const std::string path = folder + t.File;
    bool loaded = false;
    try {
      loaded = TextureStore.AddFile(t.Number, path);
    } catch (const std::exception&) {
      loaded = false;
    }
    if (!loaded) failed.push_back(path);
  }
  return failed;
}
