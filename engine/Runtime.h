// What the nodes of one director share: the pictures and fonts they draw, the
// dispatch their input comes from, the scheduler their actions and steps run
// on and the design size they fill. The Director owns one; a node joins it
// with the tree it is added to (Node::bindRuntime).
#pragma once

#include <string>

#include "BitmapFont.h"
#include "Geometry.h"
#include "Scheduler.h"
#include "TextureCache.h"
#include "TouchDispatch.h"

namespace engine {

class Runtime {
public:
    explicit Runtime(std::string assetRoot);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The most recently made live one, or nullptr.
    static Runtime* current();

    // In this order so that nodes dying with the scheduler still find the rest.
    TextureCache textures;
    FontCache fonts;
    TouchDispatch dispatch;
    Scheduler scheduler;
    Size designSize{320, 480};

private:
    Runtime* m_previous;
};

}  // namespace engine
