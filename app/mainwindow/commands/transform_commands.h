#pragma once
// Select > Transform and Select > Mesh Transform: a free or mesh transform of the active layer
// begins in the active document window; while one is open, either command settles it instead
// (asking whether to apply a changed one), so that a second press never lifts the pixels again.
namespace kiln {

class CCommandRegistry;
class CCommandShell;

class CTransformCommands {
public:
    explicit CTransformCommands(CCommandShell& shell) : m_shell(shell) {}
    void Register(CCommandRegistry& registry);

    // kind 0 free transform, 1 mesh transform.
    void BeginTransforming(int kind);
    // A document is active and it can lift its layer, or it has a transform to settle.
    bool CanTransform() const;

private:
    CCommandShell& m_shell;
};

} // namespace kiln
