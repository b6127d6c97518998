#pragma once

#include <QImage>

#include "viewer/PictureScene.h"

namespace murvo {

// The viewer's pictures drawn from their scenes: kPictureSize pixels square,
// transparent around the cube, antialiased.
QImage PaintPicture(const PictureScene& scene);

// The picture of an index of the order's set; a transparent image when the
// set has none.
QImage PictureImage(int order, int index);

}  // namespace murvo
