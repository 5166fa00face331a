// The root of what is shown. Its name is the class name of the screen it holds
// (the replay log prints it).
#pragma once

#include <memory>
#include <string>

#include "Node.h"

namespace engine {

class Scene : public Node {
public:
    explicit Scene(std::string name);
    static std::unique_ptr<Scene> create(std::string name) { return std::make_unique<Scene>(std::move(name)); }
    const std::string& name() const { return m_name; }
    // The first child that is a layer: the screen's own layer.
    class Layer* mainLayer() const;
    // The pictures it asks for belong to this group of the texture cache (a
    // stage's number; 0: shared); when another group's scene takes over, the
    // pictures of this one alone are let go.
    void setPictureGroup(int group) { m_pictureGroup = group; }
    int pictureGroup() const { return m_pictureGroup; }

protected:
    void onBound() override;

private:
    std::string m_name;
    int m_pictureGroup = 0;
};

}  // namespace engine
