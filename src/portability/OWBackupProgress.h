#pragma once

#include <functional>

// How a long backup or restore step reports to its caller, from whatever thread it runs on.
struct OWBackupProgress
{
    // Asked often; when it answers true the work stops and leaves nothing half-made behind.
    std::function<bool()> isCanceled;
    // Told the share done so far, from 0 to 1.
    std::function<void(double done)> progress;

    bool canceled() const { return isCanceled && isCanceled(); }
    void report(double done) const
    {
        if (progress)
            progress(done);
    }
};

enum class OWBackupOutcome
{
    Done,
    Failed,
    Canceled
};
