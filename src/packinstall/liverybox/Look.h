#pragma once

class QWidget;

namespace liverybox {

// Every window of the program: its caption, the suite's icon, the installers' orange and the banner
// Image1 across its top.
void setLiveryboxLook(QWidget* window);

// Draws the banner again across the window's present width.
void fitBanner(QWidget* window);

// The height of the banner, in twips.
inline constexpr int bannerHeight = 1440;

} // namespace liverybox
