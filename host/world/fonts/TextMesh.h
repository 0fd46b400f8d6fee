#pragma once

// One laid-out text as the renderer keeps it (a mesh segment in the game); made and destroyed by the renderer.
class TextMesh {
public:
    virtual ~TextMesh() = default;
};
