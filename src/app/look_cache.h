// look_cache.h: drawn pictures kept for reuse, within a budget of memory.
#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

#include <list>
#include <utility>

namespace tbapp {

// Keeps drawn pixmaps by (owner, name) and forgets the least recently used
// once their pixels pass the budget, so that a game left running all day
// holds no more than the budget however many looks it has shown. The owner
// tells apart equal names of different controls and lets a control that goes
// forget its own.
class LookCache {
  public:
    explicit LookCache(qint64 budget_bytes) : budget_(budget_bytes) {}

    // The pixmap kept under (owner, key), made the most recently used; null
    // when there is none.
    const QPixmap* find(const void* owner, const QString& key);
    // Keeps `pixmap` under (owner, key) and returns the kept copy. A pixmap
    // larger than the whole budget is kept alone until the next insert.
    const QPixmap& insert(const void* owner, const QString& key, QPixmap pixmap);
    // Forgets everything `owner` kept.
    void forget(const void* owner);
    void clear();

    int entries() const { return int(order_.size()); }
    qint64 bytes() const { return bytes_; }
    qint64 budget() const { return budget_; }
    // The pixmaps forgotten to stay within the budget, since the start.
    qint64 evictions() const { return evictions_; }

    static qint64 bytes_of(const QPixmap& pixmap);

  private:
    using Key = std::pair<const void*, QString>;
    struct Entry {
        Key key;
        QPixmap pixmap;
    };
    void trim(qint64 room);

    qint64 budget_;
    qint64 bytes_ = 0;
    qint64 evictions_ = 0;
    std::list<Entry> order_; // most recently used first
    QHash<Key, std::list<Entry>::iterator> index_;
};

} // namespace tbapp
