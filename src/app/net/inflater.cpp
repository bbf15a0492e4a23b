// inflater.cpp: zlib's inflate, fed and emptied a piece at a time.
#include "net/inflater.h"

#include <QByteArray>

#include <zlib.h>

namespace tbapp {

struct Inflater::Stream {
    z_stream z{};
    bool open = false;
    explicit Stream(int window_bits) { open = inflateInit2(&z, window_bits) == Z_OK; }
    ~Stream() {
        if (open)
            inflateEnd(&z);
    }
};

namespace {
// gzip's own header; deflate as the web sends it, in zlib's wrapping
// (a few servers leave the wrapping off: see restart_raw()).
int window_bits(Inflater::Format format) {
    return format == Inflater::Format::gzip ? 15 + 16 : 15;
}
} // namespace

Inflater::Inflater(Format format) : stream_(std::make_unique<Stream>(window_bits(format))), format_(format) {
    damaged_ = !stream_->open;
}

Inflater::~Inflater() = default;

bool Inflater::restart_raw() {
    stream_ = std::make_unique<Stream>(-15);
    tried_raw_ = true;
    return stream_->open;
}

bool Inflater::feed(QByteArrayView packed, qsizetype piece, const std::function<bool(QByteArrayView)>& take) {
    if (damaged_)
        return false;
    QByteArray out(piece, Qt::Uninitialized);
    // A piece filled to the brim may leave more unpacked output inside zlib
    // (the rest of a long match) even once every packed byte is read: go on
    // until a piece comes out short.
    bool brimful = false;
    while (!ended_ && (!packed.isEmpty() || brimful)) {
        z_stream& z = stream_->z;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
        z.avail_in = uInt(packed.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        const int result = inflate(&z, Z_NO_FLUSH);
        const qsizetype used = packed.size() - qsizetype(z.avail_in);
        const qsizetype made = out.size() - qsizetype(z.avail_out);
        if (result == Z_DATA_ERROR && format_ == Format::deflate && !tried_raw_ && !produced_) {
            // Not zlib's wrapping (told within its first two bytes): read
            // it again from the start as bare deflate.
            if (!restart_raw())
                break;
            const QByteArray again = start_ + packed.toByteArray();
            start_.clear();
            return feed(again, piece, take);
        }
        if (result == Z_BUF_ERROR && made == 0 && packed.isEmpty())
            break; // nothing was left inside after all
        if (result != Z_OK && result != Z_STREAM_END && !(result == Z_BUF_ERROR && made > 0)) {
            damaged_ = true;
            return false;
        }
        if (format_ == Format::deflate && !tried_raw_ && !produced_ && start_.size() < 16)
            start_.append(packed.first(used));
        produced_ = produced_ || made > 0;
        brimful = made == out.size();
        packed = packed.sliced(used);
        if (made > 0 && !take(QByteArrayView(out.constData(), made)))
            return false;
        if (result == Z_STREAM_END)
            ended_ = true; // whatever follows the stream is not read
        else if (used == 0 && made == 0)
            break;
    }
    if (!stream_->open)
        damaged_ = true;
    return !damaged_;
}

} // namespace tbapp
