// attract.cpp: attract mode.
#include "features/attract.h"

#include "engine.h"

namespace tb {

Attract::Attract(Engine& e)
    : startattract(e.scheduler, "startattract", 1000), scrolltimer(e.scheduler, "scrolltimer", 1000),
      attracthold(e.scheduler, "attracthold", 60), e_(e) {}

void Attract::stop() {}

} // namespace tb
