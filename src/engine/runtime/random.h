// random.h: the machine's one source of chance.
//
// Every draw of the machine is "a whole number from 1 to n, each equally
// likely", so that is the whole interface. The game passes one source to
// everything that draws; nothing keeps a generator of its own.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>

namespace tb {

class Random {
  public:
    virtual ~Random() = default;
    // A whole number 1..n, uniformly; n >= 1.
    virtual int draw(int n) = 0;
};

// A seeded generator (xoshiro256**): the same seed plays the same game.
class SeededRandom final : public Random {
  public:
    explicit SeededRandom(std::uint64_t seed);
    int draw(int n) override;

  private:
    std::uint64_t next();
    std::uint64_t s_[4];
};

// Draws given in advance, for tests that need an exact sequence. Running out
// of scripted draws is a fault in the test and throws std::logic_error; so
// does a scripted value outside 1..n.
class ScriptedRandom final : public Random {
  public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<int> draws) : draws_(draws) {}
    void push(std::initializer_list<int> draws) { draws_.insert(draws_.end(), draws); }
    void push(int draw) { draws_.push_back(draw); }
    int draw(int n) override;
    std::size_t left() const { return draws_.size(); }

  private:
    std::deque<int> draws_;
};

} // namespace tb
