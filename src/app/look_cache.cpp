// look_cache.cpp: a least-recently-used store of drawn pixmaps.
#include "look_cache.h"

namespace tbapp {

// Example: 100 by 50 at depth 32 counts 20000 bytes; the depth is rounded up to whole bytes per
// pixel.
qint64 LookCache::bytes_of(const QPixmap& pixmap) {
    return qint64(pixmap.width()) * pixmap.height() * ((pixmap.depth() + 7) / 8);
}

const QPixmap* LookCache::find(const void* owner, const QString& key) {
    const auto hit = index_.constFind(Key{owner, key});
    if (hit == index_.constEnd())
        return nullptr;
    // Splicing moves the node to the front without invalidating the iterator stored in index_.
    order_.splice(order_.begin(), order_, *hit);
    return &order_.front().pixmap;
}

const QPixmap& LookCache::insert(const void* owner, const QString& key, QPixmap pixmap) {
    Key k{owner, key};
    // The old entry under the same key is dropped first, so its bytes are not charged against the
    // room trim() makes.
    if (const auto old = index_.constFind(k); old != index_.constEnd()) {
        bytes_ -= bytes_of((*old)->pixmap);
        order_.erase(*old);
        index_.erase(old);
    }
    const qint64 size = bytes_of(pixmap);
    // When the new pixmap exceeds the whole budget, trim() empties the list, and the next insert
    // evicts that pixmap in turn.
    trim(size);
    bytes_ += size;
    order_.push_front(Entry{k, std::move(pixmap)});
    index_.insert(std::move(k), order_.begin());
    return order_.front().pixmap;
}

void LookCache::trim(qint64 room) {
    while (!order_.empty() && bytes_ + room > budget_) {
        const Entry& last = order_.back();
        bytes_ -= bytes_of(last.pixmap);
        index_.remove(last.key);
        order_.pop_back();
        ++evictions_;
    }
}

// Unlike trim(), forget() does not count its removals as evictions.
void LookCache::forget(const void* owner) {
    for (auto it = order_.begin(); it != order_.end();) {
        if (it->key.first == owner) {
            bytes_ -= bytes_of(it->pixmap);
            index_.remove(it->key);
            it = order_.erase(it);
        } else {
            ++it;
        }
    }
}

void LookCache::clear() {
    // evictions_ is kept, so the count still runs from the start.
    order_.clear();
    index_.clear();
    bytes_ = 0;
}

} // namespace tbapp
