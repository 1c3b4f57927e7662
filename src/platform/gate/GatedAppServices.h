#pragma once

#include <functional>
#include <memory>

#include "platform/services/AppServices.h"

namespace engine {

class LinkGate;

// The application services with the grown-ups gate in front of every link:
// openUrl shows the gate and the link opens only once a grown-up has
// answered it. A link the services would refuse anyway is refused at once,
// without the gate. Everything else goes straight through.
class GatedAppServices : public AppServices {
public:
    GatedAppServices(std::unique_ptr<AppServices> inner, LinkGate& gate) : m_inner(std::move(inner)), m_gate(gate) {}
    // A link the gate still waits on is not opened by services that are gone.
    ~GatedAppServices() override;
    GatedAppServices(const GatedAppServices&) = delete;
    GatedAppServices& operator=(const GatedAppServices&) = delete;

    AppServices& inner() { return *m_inner; }

    // True when the gate shows (the link opens later, if at all).
    bool openUrl(std::string_view url) override { return openUrl(url, {}); }
    // The same; opened runs once the link has really opened, past the gate.
    bool openUrl(std::string_view url, std::function<void()> opened);

    void quit() override { m_inner->quit(); }
    bool quitRequested() const override { return m_inner->quitRequested(); }
    std::string applicationId() const override { return m_inner->applicationId(); }
    bool internetReachable() const override { return m_inner->internetReachable(); }
    PlatformKind platformKind() const override { return m_inner->platformKind(); }
    bool fullScreen() const override { return m_inner->fullScreen(); }
    void setFullScreen(bool on) override { m_inner->setFullScreen(on); }
    Orientation orientation() const override { return m_inner->orientation(); }
    void setOrientation(Orientation orientation) override { m_inner->setOrientation(orientation); }

private:
    std::unique_ptr<AppServices> m_inner;
    LinkGate& m_gate;
};

}  // namespace engine
