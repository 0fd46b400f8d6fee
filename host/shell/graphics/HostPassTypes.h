#pragma once

// The sixteen scene render pass types the host's effects name ("QV_..."). They register ahead of the engine's
// types, so that the engine's numbering puts them after its own; call before the engine's registrations run.
void InstallHostPassTypes();
