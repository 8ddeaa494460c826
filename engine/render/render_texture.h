// Off-screen pictures and the pool of temporary ones that image effects borrow for a frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace eng {

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 0);
    ~RenderTexture() override;
    int depthBits() const { return depthBits_; }
    unsigned glTexture() override;
    unsigned glFramebuffer();

protected:
    void releaseGpu() override;

private:
    void create();
    int depthBits_ = 0;
    unsigned fbo_ = 0;
    unsigned depth_ = 0;
};
using RenderTextureRef = AssetRef<RenderTexture>;

// Temporary pictures: borrowed with acquire, given back with release. Given-back pictures are
// reused by size and freed after some frames unused.
class RenderTexturePool {
public:
    RenderTexture* acquire(int width, int height, int depthBits = 0);
    void release(RenderTexture* rt);
    int outstanding() const;
    int peakOutstanding() const { return peak_; }
    void resetPeak() { peak_ = outstanding(); }
    // Called once per frame: frees pictures unused for a while.
    void endFrame();
    void clear();

private:
    struct Entry {
        std::shared_ptr<RenderTexture> rt;
        bool inUse = false;
        int idleFrames = 0;
    };
    std::vector<Entry> entries_;
    int peak_ = 0;
};

}  // namespace eng
