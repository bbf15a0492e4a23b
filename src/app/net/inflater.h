// inflater.h: unpacks a gzip or deflate body piece by piece, never more than asked.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <memory>

namespace tbapp {

class Inflater {
  public:
    enum class Format { gzip, deflate };
    explicit Inflater(Format format);
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Unpacks `packed`, handing what it holds to `take` in pieces of at most
    // `piece` bytes. `take` returns false to stop at once, and so does feed();
    // feed() also returns false when the data is damaged (see damaged()).
    bool feed(QByteArrayView packed, qsizetype piece, const std::function<bool(QByteArrayView)>& take);
    // The packed stream has come to its end.
    bool ended() const { return ended_; }
    bool damaged() const { return damaged_; }

  private:
    struct Stream;
    bool restart_raw();

    std::unique_ptr<Stream> stream_;
    Format format_;
    bool ended_ = false;
    bool damaged_ = false;
    bool tried_raw_ = false;
    bool produced_ = false; // some of the stream has been unpacked
    QByteArray start_;      // the first bytes of a deflate stream, kept until it unpacks
};

} // namespace tbapp
