// The look of a button that stays down. The style's own checked tool button
// differs from an up one by a faint shade, so a mode, flag or shape button
// that is on could pass for off; the push buttons beside them ("Texturing
// Mode", "Hide Neighbors") are drawn plainly sunken. Every checked tool
// button is drawn sunken and dark as well.
#pragma once

// Puts the look in place for the whole application, once; later calls do
// nothing.
void UseDownButtonStyle();
