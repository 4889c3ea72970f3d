#include "app/CEndSignals.h"

// Windows ends a windowed program through the session (the application's
// commit-data request), not through these signals.
CEndSignals::CEndSignals(std::function<void()> beforeEnd, QObject *parent)
    : QObject(parent)
    , m_beforeEnd(std::move(beforeEnd))
{
}

CEndSignals::~CEndSignals() = default;

void CEndSignals::OnSignal() {}
