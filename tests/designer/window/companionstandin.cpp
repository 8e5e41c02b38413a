// Stands in for a companion program: runs until it is ended, at most a minute.
#include <chrono>
#include <thread>

int main()
{
    std::this_thread::sleep_for(std::chrono::seconds(60));
    return 0;
}
