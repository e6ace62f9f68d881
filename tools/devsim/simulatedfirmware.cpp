/*
 * Builds and reads the firmware images that the simulated boot loader understands. makeImage
 * writes the magic and the total size, then fills the rest with pseudo-random bytes from the seed,
 * so one seed always gives the same image.
 */
#include "simulatedfirmware.h"

#include "linkframe.h"

#include <QRandomGenerator>

namespace {

constexpr char kMagic[] = "OBF1";
constexpr int kMagicSize = 4;

} // namespace

namespace SimulatedFirmware {

QByteArray makeImage(qsizetype size, uint32_t seed) {
    size = std::max<qsizetype>(size, kHeaderSize);
    QByteArray image(kMagic, kMagicSize);
    LinkFrame::appendLe32(image, static_cast<uint32_t>(size));
    QRandomGenerator random(seed);
    image.resize(size);
    for (qsizetype i = kHeaderSize; i < size; ++i)
        image[i] = static_cast<char>(random.bounded(256));
    return image;
}

qint64 declaredSize(const QByteArray& head) {
    if (head.size() < kHeaderSize)
        return -1;
    if (!head.startsWith(QByteArray(kMagic, kMagicSize)))
        return 0;
    const qint64 size =
        LinkFrame::readLe32(reinterpret_cast<const uint8_t*>(head.constData()) + kMagicSize);
    // A declared size smaller than the header cannot be an image, so it counts as invalid, like a
    // wrong magic.
    return size >= kHeaderSize ? size : 0;
}

} // namespace SimulatedFirmware
