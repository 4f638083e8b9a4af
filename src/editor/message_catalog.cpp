/*
 * Holds the editor's fixed run-time messages as one std::array of 99 C strings, each found by its
 * position rather than by any name. The index written after each entry is that position, and the
 * header ties each position to a line of the hidden list ListBox3, so an entry's place matters as
 * much as its text. Nothing here translates anything; the table only supplies the English text.
 */
#include "editor/message_catalog.h"

// The initializer must list exactly kMessageCatalogSize entries to fill every slot: one more would
// not compile, and one fewer would leave the last slot a null pointer. Inserting or removing an
// entry in the middle shifts every later index, so kMessageCatalog[70] would then yield a
// different text and the tie to ListBox3's lines would slip. Several entries end in a space (3, 5,
// 21, 22, 30, 63, 70) or are short pieces such as 6 and 71, so they read as parts of a longer line
// rather than whole sentences, and their spacing is part of the text.
const std::array<const char*, kMessageCatalogSize> kMessageCatalog = {
    "Language File not found!!",  // 0
    "Error loading Language File!!!",  // 1
    "Height must be 64 pixels or more, and Width must be 256 or 512 pixels!",  // 2
    "Error reading base level ",  // 3
    "File not found!!!",  // 4
    "Textures file ",  // 5
    "not found!",  // 6
    "Base file",  // 7
    "Initializing DirectX 8.1 Fail!!",  // 8
    "Error trying to load texture",  // 9
    "Not valid Door position.",  // 10
    "Not valid Door position to clean.",  // 11
    "Not valid sectors for applying floor.",  // 12
    "Not valid sectors for applying Wall.",  // 13
    "Error...you need to select a Trigger item first",  // 14
    "You have to Open a texture file !",  // 15
    "You have to Open a level base !",  // 16
    "There is not any room to build in the level",  // 17
    "Base Level file",  // 18
    "Mirel Meshes file",  // 19
    "Error en MSH file!",  // 20
    "Scripting program file ",  // 21
    "Error at line ",  // 22
    "TR Scripting Program HAS ERRORS!!!",  // 23
    "***Levels WAS NOT BUILT***",  // 24
    "Invalid portal view room number",  // 25
    "You need to select a block sector for use the Terrain feature",  // 26
    "Opening base file:",  // 27
    "Building Meshes...",  // 28
    "Building Movables...",  // 29
    "Building new level ",  // 30
    "Adding Textures from movables,ornaments and sprites...",  // 31
    "Textures from movables,ornaments and sprites already added...skiping this process.",  // 32
    "Total Textures pages added for objects:",  // 33
    "Total Textures pages added for Rooms:",  // 34
    "Total Textures pages:",  // 35
    "Total texture Ids for meshes:",  // 36
    "Building rooms texture table...",  // 37
    "Total Textures Id for rooms:",  // 38
    "Total Textures Id built:",  // 39
    "generating rooms''s meshes & colisional data...",  // 40
    "Cleaning and Fixing Up semi-hiden room faces...",  // 41
    "Fixing Rotated and animated Faces...",  // 42
    "building boxes...",  // 43
    "Total Boxes used in level------>",  // 44
    "Total Overlaps used in level--->",  // 45
    "Building Portals, adding step sounds...",  // 46
    "Adding default Lara item...",  // 47
    "Converting data...",  // 48
    "building TR5 layer...",  // 49
    "Using Mirel Geometry file ",  // 50
    "Mirel Msh file WAS NOT USED",  // 51
    "Adding Lights...",  // 52
    "Adding Items...",  // 53
    "Total Items added:",  // 54
    "Adding Cameras & Sinks...",  // 55
    "Total Cameras & Sinks added:",  // 56
    "Adding Flyby Cameras...",  // 57
    "Total Flyby Cameras added:",  // 58
    "Adding Sound Sources...",  // 59
    "Total Sound Sources added:",  // 60
    "Adding Triggers...",  // 61
    "Floor data size (bytes):",  // 62
    "Compiling TR Scripting Program ",  // 63
    "writing new level...",  // 64
    "***** DONE *****",  // 65
    "Error connecting rooms. Please check neighbor position.",  // 66
    "Error in rooms positions.",  // 67
    "Error creating Doors.",  // 68
    "Error cleaning Doors",  // 69
    "Only ",  // 70
    "max lights per each room",  // 71
    "Only 99 max cameras per level",  // 72
    "Duplicated ornament properties in sector",  // 73
    "max Ornaments per each room",  // 74
    "Duplicated Item properties at sector",  // 75
    "Only 255 max Items per level",  // 76
    "Invalid portal view room number",  // 77
    "max portals per each room",  // 78
    "Invalid room side value",  // 79
    "Only 64 max flybycameras per level",  // 80
    "Only 32 max Sound Sources per level",  // 81
    "VAULT works best in perfect squared Rooms",  // 82
    "Clear Static mesh from project too?",  // 83
    "WARNING: ROOM WILL BE RESETED!. CONTINUE? ",  // 84
    "Room will be deleted, Are you sure? ",  // 85
    "Are you sure you want to delete all lights in this room?",  // 86
    "Are you sure?",  // 87
    "Do you want to clear from memory the projec?",  // 88
    "WARNING!!!, THIS WILL ERASE ALL ITEMS, STATIC MESH, TRIGERS, CAMERAS, SOUND SOURCES, ARE YOU SURE?",  // 89
    "Sink #------------->",  // 90
    "Alternate Group---------->",  // 91
    "Alternate Flag----------->",  // 92
    "Sound Track #--------->",  // 93
    "Secret #------------>",  // 94
    "Effects #------------>",  // 95
    "Next Level:-------->",  // 96
    "FlyBy Camera Seq--->",  // 97
    "Parameter?--------->",  // 98
};
