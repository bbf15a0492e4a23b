// packed.h: bodies packed with zlib, as a server that compresses sends them.
#pragma once

#include <QByteArray>
#include <gtest/gtest.h>
#include <zlib.h>

namespace tbtest {

// Packed in the given window bits: 15 + 16 for gzip, 15 for deflate in
// zlib's wrapping, -15 for bare deflate.
inline QByteArray packed(const QByteArray& data, int window_bits) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, window_bits, 9, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray out(int(deflateBound(&z, uLong(data.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(int(z.total_out));
    deflateEnd(&z);
    return out;
}

} // namespace tbtest
