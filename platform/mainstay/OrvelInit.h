// Keeps work that a library's static initializers cannot do yet, until the host reaches the stage for it.
#pragma once

#include <functional>
#include <vector>

namespace OrvelSystem {

enum class RunStage {
    LibrariesLoaded = 2, ///< The application exists and every plug-in is loaded.
};

class OrvelInit
{
public:
    static OrvelInit* instance();

    void registerRunOnce(std::function<void()> function, RunStage stage, int priority);
    /// Runs and forgets the functions of a stage: higher priorities first, equal ones in the order of registration.
    void run(RunStage stage);

private:
    struct Entry {
        std::function<void()> function;
        int priority;
        RunStage stage;
    };

    std::vector<Entry> m_pending;
};

} // namespace OrvelSystem
