#pragma once
// What is on screen: making a page current, drawing a page as a pop-up, drawing a
// neighbour page off screen for the sliding page, and the media reset of a page change.
// Each reads the page's picture descriptor from the image (entry `page` of the table at
// directory word 8), resets the element runtime and loads the page's element lists.
// Engine thread only.

#include <QtGlobal>

namespace vimbrel {

quint16 pageCount();

void switchPage(quint16 page);
void switchPageIfValid(quint16 page);
// Shows page P as a pop-up with its corner at (x, y) and records it as the open pop-up.
void openPopup(quint16 page, quint16 x, quint16 y);
void openPopupIfValid(quint16 page, quint16 x, quint16 y);
void renderPageOffscreen(quint16 page);
void stopPageMedia();

}  // namespace vimbrel
