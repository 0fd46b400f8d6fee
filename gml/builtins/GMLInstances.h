#pragma once

namespace gml {

class GMLObject;
class GMLVarHandle;

// Making, finding and destroying instances. Least forms: instance_create, instance_exists and instance_destroy
// as the creation code needs them; the rest of the family comes with the instance built-ins.

// result := the new instance of the object, placed at (x, y) (x first, then y), whose create event has run before
// this returns. A null object (an unbound constant), or no free body or record, makes nothing: result stays.
void instance_create(GMLVarHandle& result, double x, double y, GMLObject* object);
// An int or an instance: it resolves to an instance (one destroyed this step still does until the flush). An
// object: its live list (descendants included) is not empty. Any other value: false.
bool instance_exists(const GMLVarHandle& value);
// Runs the destroy event, marks the record destroyed, releases its collision body, takes the instance out of
// every list and queues it for the flush. Nothing for a value that names no instance, for an instance already
// queued, and from inside the instance's own destroy event.
void instance_destroy(const GMLVarHandle& value);

// Deferred destruction, second half: frees every instance of g_pendingDestroys in the order they were
// destroyed (the body through its object, then the record through the object manager) and empties the list.
void instance_destroy_flush();

} // namespace gml
