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

protected:
    void onBound() override;

private:
    std::string m_name;
};

}  // namespace engine
