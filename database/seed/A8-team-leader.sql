-- The team leader's work: his duty, and a menu of what he may use.
--
-- The demo's duties (Q008) as the program knows them. The approvals read the duty of a manager's
-- post: '04' (or '90', acting) approves a team, '14' (or '17') a division, and the executives
-- '01' to '03' generate no daily attendance. The demo's first list named '03' 팀장, so that the
-- team leader 10000003 (이팀장, duty '03') approved nothing: his month approval (QBI090) listed no
-- department and no employee. His posts, the master's and the orders' (객실팀 and his concurrent
-- post in 고객서비스팀), now carry '04'.
UPDATE ZX010MS SET DETAIL_NAME = '대표이사', ITEM15 = '1' WHERE HEAD = 'Q008' AND DETAIL = '01';
UPDATE ZX010MS SET DETAIL_NAME = '전무', ITEM15 = '2' WHERE HEAD = 'Q008' AND DETAIL = '02';
UPDATE ZX010MS SET DETAIL_NAME = '이사', ITEM15 = '3' WHERE HEAD = 'Q008' AND DETAIL = '03';
UPDATE ZX010MS SET DETAIL_NAME = '팀장', ITEM15 = '6' WHERE HEAD = 'Q008' AND DETAIL = '04';
UPDATE ZX010MS SET DETAIL_NAME = '파트장', ITEM15 = '8' WHERE HEAD = 'Q008' AND DETAIL = '05';
UPDATE ZX010MS SET ITEM15 = '9' WHERE HEAD = 'Q008' AND DETAIL = '09';
INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES
    ('Q008', '14', '본부장', '4'),
    ('Q008', '17', '실장', '5'),
    ('Q008', '90', '팀장대행', '7');

UPDATE QA010MS SET EMP_DUTY_CODE = '04' WHERE EMP_NO = '10000003';
UPDATE QA140MS SET ANN_DUTY_CODE = '04' WHERE EMP_NO = '10000003';
UPDATE QA140HS SET ANN_DUTY_CODE = '04' WHERE EMP_NO = '10000003';

-- The screens reserved to the HR department refuse everybody else ("사용불가"): they leave the
-- team leaders' menus.
DELETE FROM ZA140MS WHERE PROJECT_ID = 'INSA' AND PROJECT_LEVEL = 'TEAM'
   AND PROGRAM_ID IN ('QBI080', 'QBI160', 'QBI270', 'QBI280', 'QBS170', 'QBS190');
