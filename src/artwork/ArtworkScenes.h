#pragma once
// The large pictures of the artwork. Internal to the artwork; REQUIRES a QGuiApplication.

#include <QImage>

namespace vemba::artwork::art {

QImage mainPicture();  // MAIN.BMP, 600 × 400
QImage welcome();      // welcome.bmp
QImage goodbye();      // goodbye.bmp

}  // namespace vemba::artwork::art
