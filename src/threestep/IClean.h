#pragma once
// The word quiz's pages release their inner parts through cleanAll() before their runner
// removes them.

namespace NewPlayer {

class IClean {
public:
    virtual ~IClean() = default;
    virtual void cleanAll() = 0;
};

} // namespace NewPlayer
