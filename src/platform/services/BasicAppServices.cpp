/*
 * Keeps the service state in plain members: setters and quit only record a value, and whoever
 * reads the getters must act on it. Quitting is one-way, since nothing here sets the flag back.
 */
#include "platform/services/BasicAppServices.h"

namespace engine {

BasicAppServices::BasicAppServices(std::string applicationId) : m_applicationId(std::move(applicationId)) {}

void BasicAppServices::quit() { m_quitRequested = true; }

bool BasicAppServices::quitRequested() const { return m_quitRequested; }

std::string BasicAppServices::applicationId() const { return m_applicationId; }

bool BasicAppServices::fullScreen() const { return m_fullScreen; }

void BasicAppServices::setFullScreen(bool on) { m_fullScreen = on; }

Orientation BasicAppServices::orientation() const { return m_orientation; }

void BasicAppServices::setOrientation(Orientation orientation) { m_orientation = orientation; }

}  // namespace engine
