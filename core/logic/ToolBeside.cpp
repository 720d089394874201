#include "ToolBeside.h"

#include "ProgressBeside.h"

void ToolBeside::run(const ToolWork &work)
{
    m_stopped = false;
    // Set on the work's thread, read once it ended.
    runShowingProgress(windowOfWork(), m_caption, ProgressKind::None, [&](WorkProgress &progress) {
        work([&] {
            // A stop comes to the work only when it asks.
            m_stopped = !progress.goOn();
            return !m_stopped;
        });
    });
}
