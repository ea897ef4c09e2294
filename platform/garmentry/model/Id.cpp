/*
 * Gives ids by counting up from 1; a replay sets the counter back for each run and at its end
 * leaves it past the furthest.
 */
#include "garmentry/model/Id.h"

#include <algorithm>

namespace OrvelSystem {
namespace {

std::uint64_t lastGiven = 0;

} // namespace

Id Id::create()
{
    Id id;
    id.m_value = ++lastGiven;
    return id;
}

Id::Replay::Replay() : m_start(lastGiven), m_furthest(lastGiven) {}

Id::Replay::~Replay()
{
    lastGiven = std::max(lastGiven, m_furthest);
}

void Id::Replay::rewind()
{
    m_furthest = std::max(m_furthest, lastGiven);
    lastGiven = m_start;
}

} // namespace OrvelSystem
