/*
 * Ties both local networks to one stage and one queue, so a video shown for either keeps the stage
 * busy for the other.
 */
#include "platform/video/VideoNetworks.h"

#include "platform/Engine.h"

namespace engine {

VideoNetworks::VideoNetworks(Engine& engine, MainThreadQueue& queue)
    : m_stage(engine.overlay()), m_houseUnit(queue, m_stage), m_housePlacement(queue, m_stage) {}

void VideoNetworks::configure(const Settings& settings) {
    m_houseUnit.configure(settings.unit);
    m_housePlacement.configure(settings.placement);
}

}  // namespace engine
