#pragma once

namespace Framework::Interfaces {

// Receives the progress of a scene load, from 0 to 1.
class ILoadingProgressListener {
public:
    virtual ~ILoadingProgressListener() = default;
    virtual void SetLoadingProgress(float progress) = 0;
};

}  // namespace Framework::Interfaces
