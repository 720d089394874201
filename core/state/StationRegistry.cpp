/*
 * Keeps base window factories and named extensions per ribbon button apart, and merges them lazily
 * in windows(). Every registration bumps a generation counter, and the merged map is rebuilt only
 * when that counter has moved since the last build.
 */
#include "StationRegistry.h"

void StationRegistry::addWindow(const QString &button, OpenWay way, Factory create)
{
    m_bases[button] = {way, std::move(create)};
    ++m_generation;
}

void StationRegistry::extendWindow(const QString &button, const QString &name, Extension extend)
{
    m_extensions[button][name] = std::move(extend);
    ++m_generation;
}

const std::map<QString, StationRegistry::Window> &StationRegistry::windows() const
{
    if (m_built == m_generation)
        return m_windows;
    // Rebuilt from the bases each time, so an extension is never wrapped twice. Extensions for a
    // button with no base window are skipped until one is added.
    m_windows = m_bases;
    for (const auto &[button, extensions] : m_extensions) {
        const auto window = m_windows.find(button);
        if (window == m_windows.end())
            continue;
        // The wrapper captures copies of the base factory and the extension map, so later
        // registrations leave already-built factories unchanged. The extensions run in name order,
        // the map's order.
        window->second.create = [create = window->second.create, extensions] {
            QWidget *made = create();
            for (const auto &[name, extend] : extensions)
                extend(*made);
            return made;
        };
    }
    m_built = m_generation;
    return m_windows;
}

StationRegistry &stationRegistry()
{
    static StationRegistry registry;
    return registry;
}
