/*
 * Patrols at a random speed from a random spot until killed. Start draws both and registers the
 * enemy, Update walks and turns it, and Die hands its motion over to physics and starts the
 * routine that fades and destroys it.
 */
#include "Environment/Enemy.h"

#include "Managers/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"

using namespace qf;

void Enemy::Start() {
  spriteRenderer = GetComponent<SpriteRenderer>();
  animator = GetComponent<Animator>();
  Random& rnd = Random::Default();
  speed = rnd.Range(minSpeed, maxSpeed);
  if (leftPatrolPoint && rightPatrolPoint) {
    float x = rnd.Range(leftPatrolPoint->transform.Position().x,
                        rightPatrolPoint->transform.Position().x);
    Vector2 p = transform().Position();
    transform().SetPosition({x, p.y});
  }
  // Half of the enemies start the other way; ChangeDir is used so that the sprite flips too.
  if (rnd.Value() > 0.5f) ChangeDir();
  AllEnemies.insert(this);
}

// The set holds raw pointers, so an entry must not outlive its enemy.
void Enemy::OnDestroy() { AllEnemies.erase(this); }

void Enemy::Update() {
  if (!canMove) return;
  float step = speed * speedFactor * Time::DeltaTime();
  transform().Translate({direction == Direction::Right ? step : -step, 0.f});
  float x = transform().Position().x;
  // Each limit counts only while heading toward it. An enemy that overshot and turned back would
  // otherwise flip again on the next frame.
  if (direction == Direction::Right && rightPatrolPoint &&
      x >= rightPatrolPoint->transform.Position().x)
    ChangeDir();
  else if (direction == Direction::Left && leftPatrolPoint &&
           x <= leftPatrolPoint->transform.Position().x)
    ChangeDir();
}

void Enemy::ChangeDir() {
  direction = direction == Direction::Right ? Direction::Left : Direction::Right;
  if (auto* sr = spriteRenderer.Get()) sr->flipX = direction == Direction::Right;
}

void Enemy::Die(Direction launchDirection) {
  if (dead) return;
  dead = true;
  AudioManager::PlaySound("kill");
  if (auto* a = animator.Get()) a->SetTrigger("die");
  // The collider goes before the launch, so the dying enemy touches nothing on its way, and
  // clearing canMove stops the patrol from working against the impulse.
  if (auto* c = GetComponent<Collider2D>()) c->SetEnabled(false);
  canMove = false;
  if (auto* rb = GetComponent<Rigidbody2D>()) {
    rb->SetGravityScale(1.f);
    rb->WakeUp();
    rb->AddForce({launchDirection == Direction::Right ? 3.f : -3.f, 3.f}, ForceMode2D::Impulse);
  }
  if (auto* sr = spriteRenderer.Get()) sr->flipX = launchDirection == Direction::Right;
  StartRoutine(FadeAndDestroy());
}

Routine Enemy::FadeAndDestroy() {
  const float fadeTime = 3.f;
  float t = 0.f;
  while (t < fadeTime) {
    co_await NextFrame();
    t += Time::DeltaTime();
    // InSine starts slowly: halfway, at 1.5 s, the eased value is about 0.29 and alpha still about
    // 0.71.
    if (auto* sr = spriteRenderer.Get()) sr->color.a = 1.f - Evaluate(Ease::InSine, t / fadeTime);
  }
  Destroy(gameObject());
}
