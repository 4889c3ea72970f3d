-- Neovim's built-in LSP client on a rules file: it attaches, the findings
-- arrive as diagnostics, completion and hover answer, a quick fix applied
-- takes its finding away, and formatting organises the buffer. Quits with
-- status 0 when every check passes, 1 otherwise (the failures on standard
-- error). Written for Neovim 0.7 (Debian 12) and later.
local server = os.getenv('PENNANT_LSP')
local files = os.getenv('PENNANT_FILES')
local kWait = 5000
local failures = {}

local function check(ok, what)
  if not ok then
    table.insert(failures, what)
  end
  return ok
end

local function finish()
  if #failures > 0 then
    io.stderr:write('nvim client: ' .. table.concat(failures, '\nnvim client: ') .. '\n')
    vim.cmd('cquit 1')
  end
  io.stdout:write('nvim client: every check passed\n')
  vim.cmd('qall!')
end

local function codes(buffer)
  local found = {}
  for _, diagnostic in ipairs(vim.diagnostic.get(buffer)) do
    local code = diagnostic.code or (diagnostic.user_data and diagnostic.user_data.lsp.code)
    table.insert(found, tostring(code))
  end
  table.sort(found)
  return table.concat(found, ' ')
end

local function request(client, buffer, method, params)
  params.textDocument = { uri = vim.uri_from_bufnr(buffer) }
  local answer = client.request_sync(method, params, kWait, buffer)
  return answer and answer.result
end

local function labels(result)
  local items = result and (result.items or result) or {}
  local found = {}
  for _, item in ipairs(items) do
    found[item.label] = true
  end
  return found
end

local path = files .. '/rules.txt'
local file = assert(io.open(path, 'w'))
file:write('#path(x.exe)\n{\npcl:action(dney);\nmod:path(a.dll),action(allow);\n}\n')
file:close()
vim.cmd('edit ' .. path)
local buffer = vim.api.nvim_get_current_buf()
local client_id = vim.lsp.start_client({ name = 'pennant', cmd = { server }, root_dir = files })
check(client_id ~= nil, 'the server did not start')
vim.lsp.buf_attach_client(buffer, client_id)
local client = vim.lsp.get_client_by_id(client_id)

check(vim.wait(kWait, function() return codes(buffer) ~= '' end), 'no diagnostics arrived')
check(codes(buffer) == 'unknown-action', 'diagnostics: ' .. codes(buffer))

local scopes = labels(request(client, buffer, 'textDocument/completion', { position = { line = 0, character = 1 } }))
check(scopes['global'] and scopes['path(*)'], 'completion in the header lacks the scopes')
local verdicts = labels(request(client, buffer, 'textDocument/completion', { position = { line = 2, character = 11 } }))
check(verdicts['deny'] and verdicts['allow'] and not verdicts['remove'], 'completion inside action( lacks its verdicts')

local hover = request(client, buffer, 'textDocument/hover', { position = { line = 3, character = 1 } })
local hoverText = hover and hover.contents and hover.contents.value or ''
check(hoverText:find('动态库 → 放行', 1, true) ~= nil, 'hover: ' .. hoverText)

local actions = request(client, buffer, 'textDocument/codeAction', {
  range = { start = { line = 2, character = 0 }, ['end'] = { line = 2, character = 17 } },
  context = { diagnostics = {} },
}) or {}
if check(#actions == 1 and actions[1].edit ~= nil, 'expected one quick fix, got ' .. #actions) then
  vim.lsp.util.apply_workspace_edit(actions[1].edit, client.offset_encoding or 'utf-16')
  check(vim.api.nvim_buf_get_lines(buffer, 2, 3, false)[1] == 'pcl:action(deny);', 'the fix did not respell the verdict')
  check(vim.wait(kWait, function() return codes(buffer) == '' end), 'the finding stayed after its fix: ' .. codes(buffer))
end

if vim.lsp.buf.format then
  vim.lsp.buf.format({ timeout_ms = kWait })
else
  vim.lsp.buf.formatting_sync(nil, kWait)
end
local organised = table.concat(vim.api.nvim_buf_get_lines(buffer, 0, -1, false), '\n')
check(organised == '#path(x.exe)\n{\nmod:path(a.dll),action(allow);\npcl:action(deny);\n}', 'formatting gave:\n' .. organised)

vim.lsp.stop_client(client_id)
finish()
