# The physics glue (the only code that includes Box2D) and the ray sensors.
list(APPEND ENGINE_SOURCES
  Tools/Miscellaneous/Physics/Physics.cpp
  Tools/Miscellaneous/Physics/PhysicsBody.cpp
  Tools/Miscellaneous/Physics/PhysicsDebugDraw.cpp
  Tools/Miscellaneous/Physics/PhysicsJoint.cpp
  Tools/Miscellaneous/Physics/PhysicsShape.cpp
  Tools/Miscellaneous/Physics/PhysicsWorld.cpp
  Tools/Miscellaneous/Physics/PhysicsWorldDraw.cpp
  Tools/Miscellaneous/Physics/Raycaster.cpp
)
