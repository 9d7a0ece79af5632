#pragma once

#include <QImage>
#include <QStringList>

// Reads barcodes and QR codes out of a picture with ZXing-C++: a camera's frame, a photo of a
// label, a rendered page. Safe to call from any thread.
namespace OWCodeReader {

// The texts of every code found, in the order found; several labels on one page each count.
QStringList read(const QImage &image);

} // namespace OWCodeReader
