-- wrk script: each thread replays its own share of the request targets in $TARGETS_FILE
-- ($WRK_THREADS must match wrk -t), so no two threads send the same request.
local nextId = 0

function setup(thread)
  thread:set("id", nextId)
  nextId = nextId + 1
end

function init(args)
  local threads = tonumber(os.getenv("WRK_THREADS"))
  targets = {}
  local n = 0
  for line in io.lines(os.getenv("TARGETS_FILE")) do
    if n % threads == id then
      table.insert(targets, line)
    end
    n = n + 1
  end
  position = 0
end

function request()
  position = position % #targets + 1
  return wrk.format("GET", targets[position])
end
